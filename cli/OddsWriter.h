#pragma once

#include "OddsTable.h"
#include "RollRequest.h"

#include <string>
#include <string_view>

class OutputBuffer;

// Prints an odds table as text (tab-separated columns, then the summary), CSV (the table
// alone, with a header row) or JSON (one object). Probabilities have 6 significant digits.
class OddsWriter {
public:
    // valueName heads the value column: "sum" for an expression, "value" or "total" for items.
    OddsWriter(OddsFormat format, std::string_view valueName)
        : format_(format), valueName_(valueName) {}

    void Write(const OddsTable& table, OutputBuffer& out) const;

    // A value of units of 1/scale as a plain decimal, without trailing zeros.
    static std::string Value(std::int64_t units, std::int64_t scale);
    // 6 significant digits in the shortest form, exponent form only for the very small and large.
    static std::string Probability(long double p);
    // significant digits, never in exponent form; below 6, whole numbers are rounded too
    // (otherwise every digit before the point is shown).
    static std::string Measure(long double x, int significant = 6);
    // Quantiles worked out on a grid are good to well within 1%; they show what they know.
    static constexpr int kQuantileDigits = 4;

private:
    void WriteRows(const OddsTable& table, OutputBuffer& out) const;
    void WriteQuantiles(const OddsTable& table, OutputBuffer& out) const;
    void WriteSummary(const OddsTable& table, OutputBuffer& out) const;

    OddsFormat format_;
    std::string valueName_;
};
