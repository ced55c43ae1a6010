/*
 * Checks the CSV, JSON and Markdown output of vlor-roll against text built from its own
 * tab-separated output. FormatTest runs the program twice with the same kind, count and seed, once
 * for the plain lines and once in the format, and Expected turns the first output into what the
 * second should be. That only works while both runs draw the same items, so the seed must stay in
 * the shared arguments. ExactOutputTest then compares small outputs with literals, which do not
 * depend on the helpers here, and the last test holds the default format to tsv.
 */
#include "CaseName.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What each format makes of the tab-separated lines, worked out here on their own from the
// lines and the rules of each format.
struct Row {
    std::vector<std::string> cells;
};

// Starts with one empty field, so an empty line gives one field and not none. Neighbouring
// separators give an empty field between them, which RowOf needs in order to see the extra field
// of some jewel lines.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
        if (c == separator)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::string Unpadded(const std::string& text) {
    // For a text of nothing but spaces the search returns npos, and min brings that down to the
    // size. Then substr gives an empty string, where npos would make it throw.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// Brings a line to one cell per key. Some jewel lines carry an extra empty field behind the
// description: "4000, Silver with gems, empty, 0, 0" has five fields and loses the one at index 2,
// while a jewel line of four fields stays as it is. The padding of the value goes too, since no
// format but the tab-separated one keeps it.
Row RowOf(const std::string& line, const std::string& kind) {
    std::vector<std::string> fields = Split(line, '\t');
    if (kind == "jewels" && fields.size() == 5) {
        EXPECT_EQ(fields[2], "") << line;
        fields.erase(fields.begin() + 2);
    }
    // A wrong number of cells is reported here together with the line, because Expected indexes
    // the cells by the number of keys.
    EXPECT_EQ(fields.size(), kind == "gems" ? 5u : 4u) << line;
    for (std::string& field : fields) field = Unpadded(field);
    return {fields};
}

// Keys and titles are matched to the cells by position, so their order must be that of the fields
// in a line, and IsTextColumn must be changed along with them. CSV and JSON use the keys, Markdown
// the titles.
const std::vector<std::string> kGemKeys = {"value", "category", "description", "advance", "factor"};
const std::vector<std::string> kJewelKeys = {"value", "description", "advance", "bonus"};
const std::vector<std::string> kGemTitles = {"Value", "Category", "Description", "Adv.", "Adj."};
const std::vector<std::string> kJewelTitles = {"Value", "Description", "Adv.", "Adj."};

// Text columns are quoted in JSON and left with the plain rule in Markdown, whereas the others are
// written as bare numbers and aligned to the right.
bool IsTextColumn(const std::string& kind, std::size_t c) {
    return kind == "gems" ? c == 1 || c == 2 : c == 1;
}

// Quotes a cell only if it holds a comma, a quote or a line break, and doubles the quotes inside.
// "Ivory or wrought Silver" therefore stays bare, while "Silver, with gems" is wrapped.
std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Joined(const std::vector<std::string>& cells, const std::string& between) {
    std::string joined;
    // The separator goes in front of each cell but the first, so empty cells at the end still
    // count: the jewel total becomes "6500.0,Total,,".
    for (std::size_t c = 0; c < cells.size(); ++c) joined += (c ? between : "") + cells[c];
    return joined;
}

std::string MarkdownRow(const std::vector<std::string>& cells) {
    std::string row;
    // An empty cell leaves two spaces between its bars, as in the total row.
    for (const std::string& cell : cells) row += "| " + cell + " ";
    return row + "|\n";
}

// Builds the whole expected output. CSV and Markdown begin with their header even when there are
// no lines, while JSON has none and is one object per line. Any format other than csv and json
// gets Markdown rows in the loop. A null total means that none was asked for.
std::string Expected(const std::string& format, const std::string& kind,
                     const std::vector<std::string>& lines, const std::string* total) {
    const auto& keys = kind == "gems" ? kGemKeys : kJewelKeys;
    const auto& titles = kind == "gems" ? kGemTitles : kJewelTitles;
    std::string text;
    if (format == "csv") text += Joined(keys, ",") + "\r\n";
    if (format == "md") {
        text += MarkdownRow(titles);
        for (std::size_t c = 0; c < keys.size(); ++c) {
            text += IsTextColumn(kind, c) ? "| --- " : "| ---: ";
        }
        text += "|\n";
    }
    for (const std::string& line : lines) {
        const Row row = RowOf(line, kind);
        if (format == "csv") {
            std::vector<std::string> cells;
            for (const std::string& cell : row.cells) cells.push_back(CsvCell(cell));
            text += Joined(cells, ",") + "\r\n";
        } else if (format == "json") {
            std::vector<std::string> members;
            for (std::size_t c = 0; c < keys.size(); ++c) {
                // Numbers are copied as the line shows them, so a factor of 1.0 stays 1.0 and does
                // not become 1. Text is put in quotes without escaping, which holds as long as no
                // description contains a quote or a backslash.
                const std::string value =
                    IsTextColumn(kind, c) ? "\"" + row.cells[c] + "\"" : row.cells[c];
                members.push_back("\"" + keys[c] + "\":" + value);
            }
            text += "{" + Joined(members, ",") + "}\n";
        } else {
            text += MarkdownRow(row.cells);
        }
    }
    if (total != nullptr) {
        const std::string number = Unpadded(*total);
        // In CSV and Markdown the total fills a row as wide as the others, with the cells after
        // the label empty. JSON gives it an object of its own with a single member.
        std::vector<std::string> cells(keys.size());
        cells[0] = number;
        cells[1] = "Total";
        if (format == "csv") text += Joined(cells, ",") + "\r\n";
        if (format == "json") text += "{\"total\":" + number + "}\n";
        if (format == "md") text += MarkdownRow(cells);
    }
    return text;
}

struct FormatCase {
    std::string kind;
    std::string format;
    std::uint32_t seed;
};

// GoogleTest finds this overload by the type's namespace and shows its text in failure messages in
// place of the raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.kind << " as " << c.format << ", seed " << c.seed;
}

class FormatTest : public testing::TestWithParam<FormatCase> {
protected:
    ProgramRun Roll(std::vector<std::string> options) {
        std::vector<std::string> args{GetParam().kind, "4000", "--seed",
                                      std::to_string(GetParam().seed)};
        args.insert(args.end(), options.begin(), options.end());
        return RunRoll(args);
    }
};

TEST_P(FormatTest, WritesTheLinesFieldsInTheFormat) {
    const FormatCase& c = GetParam();
    const ProgramRun lines = Roll({});
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    const ProgramRun run = Roll({"--format", c.format});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, Expected(c.format, c.kind, SplitLines(lines.out), nullptr));
}

// Sorted records come in the order of their lines, as the window lists them, and the total is
// the tab-separated total in the format's own form.
TEST_P(FormatTest, KeepsTheListsOrderAndEndsWithTheTotal) {
    const FormatCase& c = GetParam();
    const ProgramRun lines = Roll({"--sorted", "--total"});
    ASSERT_EQ(lines.exitCode, 0) << lines.err;
    std::vector<std::string> sorted = SplitLines(lines.out);
    ASSERT_FALSE(sorted.empty());
    // The total must come off before the order is checked and before the lines reach Expected,
    // which would otherwise read it as an item.
    const std::string totalLine = sorted.back();
    sorted.pop_back();
    ASSERT_EQ(totalLine.substr(0, 6), "Total\t");
    // Skips the six characters of the label and its tab. The number keeps its padding here, and
    // Expected removes it.
    const std::string total = totalLine.substr(6);
    ASSERT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));

    const std::string expected = Expected(c.format, c.kind, sorted, &total);
    const ProgramRun run = Roll({"--sorted", "--total", "--format", c.format});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    // The total does not depend on the order.
    const ProgramRun unsorted = Roll({"--total", "--format", c.format});
    // Only the last lines are compared, as the items before them come in a different order.
    EXPECT_EQ(SplitLines(unsorted.out).back(), SplitLines(expected).back());
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         testing::Values(FormatCase{"gems", "csv", 1},
                                         FormatCase{"gems", "json", 2}, FormatCase{"gems", "md", 3},
                                         FormatCase{"jewels", "csv", 1},
                                         FormatCase{"jewels", "json", 2},
                                         FormatCase{"jewels", "md", 4294967295u}),
                         [](const testing::TestParamInfo<FormatCase>& instance) {
                             // GoogleTest needs a different name for each case. The seed is not
                             // part of it, so a second case with the same kind and format would
                             // clash.
                             return instance.param.kind + "_" + instance.param.format;
                         });

struct ExactCase {
    std::vector<std::string> args;
    std::string out;
};

void PrintTo(const ExactCase& c, std::ostream* out) { *out << testing::PrintToString(c.args); }

class ExactOutputTest : public testing::TestWithParam<ExactCase> {};

// A few whole outputs, to be read: quoting, the dropped empty field, headers and totals.
TEST_P(ExactOutputTest, IsWrittenByteForByte) {
    const ProgramRun run = RunRoll(GetParam().args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
}

// The fixed state makes the items repeatable: 600 + 1900 + 4000 gives 6500.0, with one decimal
// although jewel values have none. In the sorted gems 9.0 comes before 10.0, because byte order
// works on the padded lines. The cases with a count of 0 show what is left without items, namely
// the header where the format has one and a total of 0.0.
INSTANTIATE_TEST_SUITE_P(
    Outputs, ExactOutputTest,
    testing::Values(
        ExactCase{{"jewels", "3", "--state", "2", "--format", "csv", "--total"},
                  "value,description,advance,bonus\r\n"
                  "600,Ivory or wrought Silver,0,0\r\n"
                  "1900,\"Jade, Coral, or wrought Platinum\",1,0\r\n"
                  "4000,\"Silver, with gems\",0,0\r\n"
                  "6500.0,Total,,\r\n"},
        ExactCase{{"jewels", "3", "--state", "2", "--format", "json"},
                  "{\"value\":600,\"description\":\"Ivory or wrought Silver\",\"advance\":0,"
                  "\"bonus\":0}\n"
                  "{\"value\":1900,\"description\":\"Jade, Coral, or wrought Platinum\","
                  "\"advance\":1,\"bonus\":0}\n"
                  "{\"value\":4000,\"description\":\"Silver, with gems\",\"advance\":0,"
                  "\"bonus\":0}\n"},
        ExactCase{{"jewels", "3", "--state", "2", "--header"},
                  "Value\tDescription\tAdv.\tAdj.\n"
                  "       600\tIvory or wrought Silver\t0\t0\n"
                  "      1900\tJade, Coral, or wrought Platinum\t1\t0\n"
                  "      4000\tSilver, with gems\t\t0\t0\n"},
        ExactCase{{"gems", "2", "--state", "2", "--format", "md", "--sorted", "--total"},
                  "| Value | Category | Description | Adv. | Adj. |\n"
                  "| ---: | --- | --- | ---: | ---: |\n"
                  "| 9.0 | ORNAMENTAL | Malachite | -1 | 0.9 |\n"
                  "| 10.0 | ORNAMENTAL | Malachite | 0 | 1.0 |\n"
                  "| 19.0 | Total |  |  |  |\n"},
        ExactCase{{"gems", "2", "--state", "2", "--format", "json", "--total"},
                  "{\"value\":10.0,\"category\":\"ORNAMENTAL\",\"description\":\"Malachite\","
                  "\"advance\":0,\"factor\":1.0}\n"
                  "{\"value\":9.0,\"category\":\"ORNAMENTAL\",\"description\":\"Malachite\","
                  "\"advance\":-1,\"factor\":0.9}\n"
                  "{\"total\":19.0}\n"},
        ExactCase{{"gems", "0", "--format", "csv", "--header", "--total"},
                  "value,category,description,advance,factor\r\n0.0,Total,,,\r\n"},
        ExactCase{{"jewels", "0", "--format", "json", "--total"}, "{\"total\":0.0}\n"},
        ExactCase{{"gems", "0", "--format", "tsv", "--header"},
                  "Value\tCategory\tDescription\tAdv.\tAdj.\n"},
        ExactCase{{"gems", "0", "--format=md"},
                  "| Value | Category | Description | Adv. | Adj. |\n"
                  "| ---: | --- | --- | ---: | ---: |\n"}),
    vlor::test::ByField<&ExactCase::args>());

// Tab-separated is the default, and asking for it changes no byte.
TEST(DefaultFormat, IsTheTabSeparatedLines) {
    // Both runs need the same seed, or their lines would differ for reasons that have nothing to
    // do with the format.
    for (const char* kind : {"gems", "jewels"}) {
        const ProgramRun plain = RunRoll({kind, "500", "--seed", "9", "--sorted", "--total"});
        const ProgramRun tsv =
            RunRoll({kind, "500", "--seed", "9", "--sorted", "--total", "--format", "tsv"});
        EXPECT_EQ(plain.exitCode, 0);
        EXPECT_EQ(plain.out, tsv.out);
    }
}

} // namespace
