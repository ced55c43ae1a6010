#pragma once

#include "ExactRounding.h"
#include "OddsTable.h"
#include "RollRequest.h"

#include <string>
#include <string_view>

class OutputBuffer;

// Prints an odds table as text (tab-separated columns, then the summary), CSV (the table
// alone, with a header row, CRLF line ends) or JSON (one object).
class OddsWriter {
public:
    // valueName heads the value column: "sum" for an expression, "value" or "total" for items.
    OddsWriter(OddsFormat format, std::string_view valueName)
        : format_(format), valueName_(valueName) {}

    void Write(const OddsTable& table, OutputBuffer& out) const;

    // A value of units of 1/scale as a plain decimal, without trailing zeros; for a scale that
    // is no power of ten, a fraction in lowest terms ("7/3").
    static std::string Value(std::int64_t units, std::int64_t scale);
    // Probabilities, means and standard deviations are rounded once to this many significant
    // digits from the exact counts.
    static constexpr int kDigits = 6;
    // In the shortest form, exponent form only for the very small and large.
    static std::string Probability(const Decimal& p);
    // Never in exponent form, without trailing zeros.
    static std::string Measure(const Decimal& x);
    // An estimate to significant digits, never in exponent form; below 6, whole numbers are
    // rounded too (otherwise every digit before the point is shown).
    static std::string Measure(long double x, int significant);
    // Quantiles worked out on a grid are good to well within 1%; they show what they know.
    static constexpr int kQuantileDigits = 4;

private:
    // The digits with the point placed for the exponent.
    static std::string Fixed(const std::string& digits, int exponent);
    // A value of whole units of 1/scale.
    static std::string ValueMeasure(long double units, std::int64_t scale);
    void WriteRows(const OddsTable& table, OutputBuffer& out) const;
    void WriteQuantiles(const OddsTable& table, OutputBuffer& out) const;
    void WriteSummary(const OddsTable& table, OutputBuffer& out) const;

    OddsFormat format_;
    std::string valueName_;
};
