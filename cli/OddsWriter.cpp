/*
 * Writes an odds table as text, CSV or JSON. Write prints the exact rows if the table has any and
 * the quantiles otherwise, then the summary except in CSV. In JSON it also sets the outer braces,
 * while the parts write the members and the commas between them, so their order matters. Numbers
 * become text through Value, Probability and Measure, which drop needless zeros.
 */
#include "OddsWriter.h"

#include "OutputBuffer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>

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
    // The loop stops at the first power of ten not below scale, so the two are equal only if scale
    // is itself a power of ten. Comparing with the maximum divided by 10 keeps the multiplication
    // from overflowing.
    std::int64_t power = 1;
    while (power < scale && power <= std::numeric_limits<std::int64_t>::max() / 10) power *= 10;
    if (power != scale) {
        // A fraction with no finite decimal, in lowest terms.
        const std::int64_t common = std::gcd(units, scale);
        // The common divisor is never negative, so a minus sign stays with the numerator. Units 14
        // at scale 6 give 7/3, while 12 at scale 6 come out whole as 2.
        if (scale / common == 1) return std::to_string(units / common);
        return std::to_string(units / common) + "/" + std::to_string(scale / common);
    }
    std::string text = std::to_string(units / scale);
    std::int64_t rest = units % scale;
    if (rest == 0) return text;
    // Division truncates toward zero, so the rest takes the sign of units and a quotient of 0
    // loses it. Units -5 at scale 10 give quotient 0 and rest -5, and the sign is put back to make
    // -0.5.
    if (rest < 0) {
        rest = -rest;
        if (units / scale == 0) text = "-0";
    }
    std::string decimals;
    // Goes from the tenths down, so zeros after the point are kept: units 105 at scale 100 leave
    // rest 5, which yields 0, then 5, for 1.05.
    for (std::int64_t unit = scale / 10; unit > 0; unit /= 10) {
        decimals += static_cast<char>('0' + rest / unit % 10);
    }
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    return text + "." + decimals;
}

std::string OddsWriter::Probability(const Decimal& p) {
    // Also keeps zero out of the loop below, which would never end on it.
    if (p.digits == 0) return "0";
    // The shortest of the 6 significant digits, in exponent form only below 1e-4 or from 1e6, as
    // printf's %g writes them.
    std::uint64_t value = p.digits;
    int exponent = p.exponent;
    while (value % 10 == 0) {
        value /= 10;
        ++exponent;
    }
    char digits[24];
    const auto length =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    // For digits 25 and exponent -3, which is 0.025, this is -3 + 2 - 1 = -2, and the plain form
    // is used.
    const int leading = exponent + length - 1; // the decimal exponent of the first digit
    if (leading >= -4 && leading < 6) {
        std::string shown = p.negative ? "-" : "";
        shown += Fixed(std::string(digits, static_cast<std::size_t>(length)), exponent);
        return shown;
    }
    // Digits 125 with exponent -9 have their first digit at -7 and come out as 1.25e-07.
    char text[48];
    char* t = text;
    if (p.negative) *t++ = '-';
    *t++ = digits[0];
    if (length > 1) {
        *t++ = '.';
        t = std::copy(digits + 1, digits + length, t);
    }
    *t++ = 'e';
    *t++ = leading < 0 ? '-' : '+';
    const int magnitude = std::abs(leading);
    // The exponent has at least two digits, as printf writes it.
    if (magnitude < 10) *t++ = '0';
    t = std::to_chars(t, text + sizeof text, magnitude).ptr;
    return std::string(text, t);
}

std::string OddsWriter::Measure(const Decimal& x) {
    if (x.digits == 0) return "0";
    std::uint64_t digits = x.digits;
    int exponent = x.exponent;
    // Stops at exponent 0, so only zeros after the point go: digits 1200 with exponent -2 become
    // 12.
    while (digits % 10 == 0 && exponent < 0) {
        digits /= 10;
        ++exponent;
    }
    std::string shown = x.negative ? "-" : "";
    shown += Fixed(std::to_string(digits), exponent);
    return shown;
}

std::string OddsWriter::Fixed(const std::string& digits, int exponent) {
    // Three cases: 12 with exponent 3 gets zeros appended, 12000; 12345 with exponent -2 is split,
    // 123.45; 5 with exponent -3 is padded in front, 0.005. When there are exactly as many digits
    // as decimals, the last case applies and gives 0.25 for 25 and -2.
    if (exponent >= 0) return digits + std::string(static_cast<std::size_t>(exponent), '0');
    const auto decimals = static_cast<std::size_t>(-exponent);
    if (digits.size() > decimals) {
        return digits.substr(0, digits.size() - decimals) + "." +
               digits.substr(digits.size() - decimals);
    }
    return "0." + std::string(decimals - digits.size(), '0') + digits;
}

std::string OddsWriter::Measure(long double x, int significant) {
    // Zero has no finite logarithm, so it must not reach the next line.
    if (x == 0.0L) return "0";
    // The number of digits before the point, zero or negative for values below 0.1. For 0.012346
    // it is -1, so 4 significant digits need 4 + 1 = 5 decimals, giving 0.01235.
    const int digits = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    const int decimals = digits >= significant ? 0 : significant - digits;
    // Rounds whole digits beyond the significant ones to zeros: 123456 at 4 digits has unit 100
    // and becomes 123500.
    if (significant < 6 && digits > significant) {
        const long double unit = std::pow(10.0L, digits - significant);
        x = std::round(x / unit) * unit;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*Lf", decimals, x);
    std::string shown = text;
    // Without a point the final zeros are part of the number, and stripping them would turn 1200
    // into 12.
    if (shown.find('.') != std::string::npos) {
        while (shown.back() == '0') shown.pop_back();
        if (shown.back() == '.') shown.pop_back();
    }
    if (shown == "-0") shown = "0";
    return shown;
}

std::string OddsWriter::ValueMeasure(long double units, std::int64_t scale) {
    const auto value = static_cast<std::int64_t>(units);
    // Negating in unsigned arithmetic is defined even for the smallest 64-bit value, whose
    // magnitude does not fit the signed type.
    const std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                              : static_cast<std::uint64_t>(value);
    Decimal x = ExactRounding::Ratio(ExactRounding::FromSmall(magnitude),
                                     ExactRounding::FromSmall(static_cast<std::uint64_t>(scale)),
                                     kDigits, ExactRounding::Digits::KeepWhole);
    x.negative = value < 0 && x.digits != 0;
    return Measure(x);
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
    using Limb = CountArray::Limb;
    const CountArray& counts = table.counts;
    const std::size_t width = counts.Width();
    // The arithmetic below reads width limbs from every operand, so the total is brought to the
    // width of the counts.
    std::vector<Limb> total = table.total;
    total.resize(width, 0);
    // In whole numbers, at least is the total less what lies below: the sum from the top.
    std::vector<Limb> sum(width, 0);
    std::vector<Limb> atLeast(width, 0);
    auto probability = [&](const Limb* count) {
        return Probability(ExactRounding::Ratio(count, total.data(), width, kDigits));
    };
    const bool json = format_ == OddsFormat::Json;
    const char separator = format_ == OddsFormat::Csv ? ',' : '\t';
    const std::string_view end = format_ == OddsFormat::Csv ? "\r\n" : "\n";
    if (json) {
        out.Append("\"odds\":[");
    } else {
        const std::string sep(1, separator);
        out.Append(valueName_ + sep + "probability" + sep +
                   (format_ == OddsFormat::Csv ? "at_least,at_most" : "at least\tat most"));
        out.Append(end);
    }
    std::string line;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        // Must come before the row is added to sum, since at least includes the row itself, as at
        // most does after the addition. With counts 1, 2, 1 and total 4, the second row has at
        // least 4 - 1 = 3 and at most 1 + 2 = 3.
        CountArray::Difference(atLeast.data(), total.data(), sum.data(), width);
        CountArray::Add(sum.data(), counts[i], width);
        std::string value = Value(table.rows[i].value, table.scale);
        // A fraction is no JSON number, so it goes as a string.
        if (json && value.find('/') != std::string::npos) value = "\"" + value + "\"";
        const std::string p = probability(counts[i]);
        const std::string least = probability(atLeast.data());
        const std::string most = probability(sum.data());
        if (json) {
            line = i == 0 ? "{\"" : ",{\"";
            line += valueName_ + "\":" + value + ",\"probability\":" + p + ",\"atLeast\":" + least +
                    ",\"atMost\":" + most + "}";
        } else {
            line = value;
            line += separator;
            line += p;
            line += separator;
            line += least;
            line += separator;
            line += most;
            line += end;
        }
        out.Append(line);
    }
    if (json) out.Append("]");
}

void OddsWriter::WriteQuantiles(const OddsTable& table, OutputBuffer& out) const {
    // Quantiles are in units of 1/scale and are divided back before printing: 1234 at scale 100
    // shows as 12.34.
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
    const std::string end = format_ == OddsFormat::Csv ? "\r\n" : "\n";
    out.Append("quantile" + sep + valueName_ + end);
    for (const OddsQuantile& q : table.quantiles) {
        // CSV keeps the level as a bare fraction, 0.5, where text shows 50%.
        out.Append((format_ == OddsFormat::Csv ? Level(q.level) : Percent(q.level)) + sep +
                   Measure(q.value / scale, kQuantileDigits) + end);
    }
}

void OddsWriter::WriteSummary(const OddsTable& table, OutputBuffer& out) const {
    const auto whole = ExactRounding::Digits::KeepWhole;
    // Mean and deviation are printed without dividing by scale, unlike the median and percentile
    // below, so the moments must already give them in final units.
    const std::string mean = Measure(table.moments.Mean(kDigits, whole));
    const std::string sd = Measure(table.moments.StandardDeviation(kDigits, whole));
    const long double scale = static_cast<long double>(table.scale);
    // An exact table's median and 90th percentile are among its values; otherwise they are
    // quantiles on a grid.
    const bool exact = !table.rows.empty();
    const std::string median = exact ? ValueMeasure(table.median, table.scale)
                                     : Measure(table.median / scale, kQuantileDigits);
    const std::string p90 = exact ? ValueMeasure(table.percentile90, table.scale)
                                  : Measure(table.percentile90 / scale, kQuantileDigits);
    if (format_ == OddsFormat::Json) {
        // The leading comma relies on the odds or quantiles member having been written just
        // before.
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
