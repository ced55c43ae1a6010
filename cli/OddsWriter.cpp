#include "OddsWriter.h"

#include "OutputBuffer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

std::string Percent(double level) {
    char text[16];
    std::snprintf(text, sizeof text, "%g%%", level * 100.0);
    return text;
}

std::string Level(double level) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", level);
    return text;
}

} // namespace

std::string OddsWriter::Value(std::int64_t units, std::int64_t scale) {
    std::string text = std::to_string(units / scale);
    std::int64_t rest = units % scale;
    if (rest == 0) return text;
    if (rest < 0) {
        rest = -rest;
        if (units / scale == 0) text = "-0";
    }
    std::string decimals;
    for (std::int64_t unit = scale / 10; unit > 0; unit /= 10) {
        decimals += static_cast<char>('0' + rest / unit % 10);
    }
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return text + "." + decimals;
}

std::string OddsWriter::Probability(long double p) {
    char text[48];
    // A double holds all but the tiniest probabilities, and prints far faster.
    if (p == 0.0L || p >= static_cast<long double>(std::numeric_limits<double>::min())) {
        const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(p),
                                       std::chars_format::general, 6)
                             .ptr;
        return std::string(text, end);
    }
    std::snprintf(text, sizeof text, "%.6Lg", p);
    return text;
}

std::string OddsWriter::Measure(long double x, int significant) {
    if (x == 0.0L) return "0";
    const int digits = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    const int decimals = digits >= significant ? 0 : significant - digits;
    if (significant < 6 && digits > significant) {
        const long double unit = std::pow(10.0L, digits - significant);
        x = std::round(x / unit) * unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", decimals, x);
    std::string shown = text;
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
    }
    if (shown == "-0") shown = "0";
    return shown;
}

void OddsWriter::Write(const OddsTable& table, OutputBuffer& out) const {
    if (format_ == OddsFormat::Json) out.Append("{");
    if (table.rows.empty()) {
        WriteQuantiles(table, out);
    } else {
        WriteRows(table, out);
    }
    if (format_ != OddsFormat::Csv) WriteSummary(table, out);
    if (format_ == OddsFormat::Json) out.Append("}\n");
}

void OddsWriter::WriteRows(const OddsTable& table, OutputBuffer& out) const {
    if (format_ == OddsFormat::Json) {
        out.Append("\"odds\":[");
        bool first = true;
        for (const OddsRow& row : table.rows) {
            out.Append(first ? "{\"" : ",{\"");
            first = false;
            out.Append(valueName_);
            out.Append("\":" + Value(row.value, table.scale) + ",\"probability\":" +
                       Probability(row.probability) + ",\"atLeast\":" + Probability(row.atLeast) +
                       ",\"atMost\":" + Probability(row.atMost) + "}");
        }
        out.Append("]");
        return;
    }
    const char separator = format_ == OddsFormat::Csv ? ',' : '\t';
    const std::string sep(1, separator);
    out.AppendLine(valueName_ + sep + "probability" + sep +
                   (format_ == OddsFormat::Csv ? "at_least,at_most" : "at least\tat most"));
    std::string line;
    for (const OddsRow& row : table.rows) {
        line = Value(row.value, table.scale);
        line += separator;
        line += Probability(row.probability);
        line += separator;
        line += Probability(row.atLeast);
        line += separator;
        line += Probability(row.atMost);
        out.AppendLine(line);
    }
}

void OddsWriter::WriteQuantiles(const OddsTable& table, OutputBuffer& out) const {
    const long double scale = static_cast<long double>(table.scale);
    if (format_ == OddsFormat::Json) {
        out.Append("\"quantiles\":[");
        bool first = true;
        for (const OddsQuantile& q : table.quantiles) {
            out.Append(first ? "{" : ",{");
            first = false;
            out.Append("\"level\":" + Level(q.level) + ",\"" + valueName_ +
                       "\":" + Measure(q.value / scale, kQuantileDigits) + "}");
        }
        out.Append("]");
        return;
    }
    const std::string sep = format_ == OddsFormat::Csv ? "," : "\t";
    out.AppendLine("quantile" + sep + valueName_);
    for (const OddsQuantile& q : table.quantiles) {
        out.AppendLine((format_ == OddsFormat::Csv ? Level(q.level) : Percent(q.level)) + sep +
                       Measure(q.value / scale, kQuantileDigits));
    }
}

void OddsWriter::WriteSummary(const OddsTable& table, OutputBuffer& out) const {
    const long double scale = static_cast<long double>(table.scale);
    const std::string mean = Measure(table.mean / scale);
    const std::string sd = Measure(table.sd / scale);
    const int digits = table.rows.empty() ? kQuantileDigits : 6;
    const std::string median = Measure(table.median / scale, digits);
    const std::string p90 = Measure(table.percentile90 / scale, digits);
    if (format_ == OddsFormat::Json) {
        out.Append(",\"mean\":" + mean + ",\"sd\":" + sd + ",\"median\":" + median +
                   ",\"percentile90\":" + p90);
        return;
    }
    out.AppendLine("");
    out.AppendLine("mean\t" + mean);
    out.AppendLine("sd\t" + sd);
    out.AppendLine("median\t" + median);
    out.AppendLine("90th percentile\t" + p90);
}
