/*
 * Checks the help file parser and its HTML renderer, first on short texts written into the tests
 * and then on the help file the build ships. The usual path is that HelpFile::Parse reads the
 * text, a topic is taken from Topics(), and Html turns it into a page that is compared whole,
 * searched for tags, or stripped back to text by Visible. Topics are handed out as pointers and
 * references into the parsed file, so the file has to outlive their use.
 */
#include "HelpFile.h"
#include "Bitmaps.h"
#include "CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Renders the body as the first topic of a file and returns what stands between the heading's end
// and the closing body tag. Expected texts can so leave out the page's frame and the title, but
// the line end after the last block stays in them.
std::string BodyHtml(const std::string& body) {
    const HelpFile file = HelpFile::Parse("@topic T\n" + body);
    const std::string html = HelpFile::Html(file.Topics().at(0));
    const std::string start = "</h2>\n";
    const std::size_t from = html.find(start) + start.size();
    return html.substr(from, html.find("</body>") - from);
}

// A topic body and the exact HTML that BodyHtml has to return for it.
struct MarkupCase {
    const char* body;
    const char* html;
};

// Cases are named by their text, with line ends shown as "/".
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = '/';
    return text;
}

// GoogleTest finds this overload through the argument's namespace and prints a failing case as its
// text, not as the raw bytes of the struct.
void PrintTo(const MarkupCase& c, std::ostream* out) { *out << OneLine(c.body); }

class Markup : public ::testing::TestWithParam<MarkupCase> {};

// The whole string is compared, so a changed blank, line end or attribute order fails the case
// too.
TEST_P(Markup, BecomesHtml) { EXPECT_EQ(BodyHtml(GetParam().body), GetParam().html); }

// In a link the part before the bar is shown and the part after it is the key, with blanks around
// the bar dropped and the key percent-encoded: "{x | a&b?}" shows x and leads to a%26b%3F. Without
// a bar one text serves as both. Bold text left open is closed at the end of its block, while a
// brace left open stays as typed. In double braces a number names a bitmap and any other name here
// an icon; the alt text appears only for pictures that have words.
INSTANTIATE_TEST_SUITE_P(
    Cases, Markup,
    ::testing::Values(
        MarkupCase{"Gold & <gems> \"here\"", "<p>Gold &amp; &lt;gems&gt; &quot;here&quot;</p>\n"},
        MarkupCase{"one\ntwo\n\nthree", "<p>one two</p>\n<p>three</p>\n"},
        MarkupCase{"See {the dice|MdNEval}.",
                   "<p>See <a href=\"topic:MdNEval\">the dice</a>.</p>\n"},
        MarkupCase{"{main window}", "<p><a href=\"topic:main%20window\">main window</a></p>\n"},
        MarkupCase{"{x | a&b?}", "<p><a href=\"topic:a%26b%3F\">x</a></p>\n"},
        MarkupCase{"**Adv.** and **open", "<p><b>Adv.</b> and <b>open</b></p>\n"},
        MarkupCase{"\\{not a link\\} \\*\\*", "<p>{not a link} **</p>\n"},
        MarkupCase{"{unclosed", "<p>{unclosed</p>\n"},
        MarkupCase{"{{1508}} {{icon_1}}",
                   "<p><img src=\"bitmap:1508\" alt=\"the dice button\"> <img src=\"icon:icon_1\" "
                   "alt=\"the program's icon\"></p>\n"},
        MarkupCase{"{{1507}} {{OTHER}}",
                   "<p><img src=\"bitmap:1507\"> <img src=\"icon:OTHER\"></p>\n"},
        MarkupCase{"text\n= Head\nmore", "<p>text</p>\n<h3>Head</h3>\n<p>more</p>\n"},
        MarkupCase{"- a\n  more\n- b", "<ul>\n<li>a more</li>\n<li>b</li></ul>\n"},
        MarkupCase{"| H1 | H2 |\n| {x|k} | y |",
                   "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                   "<tr><th align=\"left\">H1</th><th align=\"left\">H2</th></tr>\n"
                   "<tr><td><a href=\"topic:k\">x</a></td><td>y</td></tr>\n</table>\n"}),
    vlor::test::ByField<&MarkupCase::body>());

// A whole help file and every problem the parser has to report for it, in order.
struct ProblemCase {
    const char* text;
    std::vector<std::string> problems;
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << OneLine(c.text); }

class Problems : public ::testing::TestWithParam<ProblemCase> {};

// The lists are compared as a whole, so a problem too many, one missing or two swapped all fail.
// An empty list means the text must pass without complaint.
TEST_P(Problems, AreReportedByLine) {
    EXPECT_EQ(HelpFile::Parse(GetParam().text).Problems(), GetParam().problems);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Problems,
    ::testing::Values(
        ProblemCase{"# note\n@title T\n\n@topic A\n@keys a; b\n@contents\ntext\n", {}},
        ProblemCase{"stray\n@topic A", {"line 1: text before the first topic"}},
        ProblemCase{
            "@keys k\n@contents",
            {"line 1: @keys before the first topic", "line 2: @contents before the first topic"}},
        ProblemCase{"@topic A\n@keys k\n@topic B\n@keys x; K",
                    {"line 4: the key word \"K\" is used twice"}},
        ProblemCase{"@topic A\n@contents\n@topic B\n@contents",
                    {"line 4: a second contents topic"}},
        ProblemCase{"@window picture big\n@window 3x4\n@window w 0x9",
                    {"line 1: a window needs a name and a size such as 360x300",
                     "line 2: a window needs a name and a size such as 360x300",
                     "line 3: a window needs a name and a size such as 360x300"}},
        ProblemCase{"@topic\n@frobnicate",
                    {"line 1: a topic without a title", "line 2: unknown directive @frobnicate"}}),
    vlor::test::ByField<&ProblemCase::text>());

// Key words are split at semicolons and trimmed at both ends, but are otherwise matched whole: "
// beta two " finds the second topic, "beta" alone finds nothing. The expected values are addresses
// within file.Topics(), so the test also proves that lookups return the file's own topics and not
// copies.
TEST(HelpFile, FindsTopicsByKeyWordWithoutRegardToCase) {
    // The text starts with a UTF-8 byte order mark, which must not hide the directive behind it,
    // and its lines end in carriage return and line feed, which must not end up in titles, key
    // words or bodies.
    const HelpFile file =
        HelpFile::Parse("\xEF\xBB\xBF@title Book\r\n@topic First\r\n@keys alpha\r\n"
                        "@topic Second\r\n@keys Beta Two ; gamma\r\n@contents\r\nbody\r\n");
    EXPECT_EQ(file.Title(), "Book");
    ASSERT_EQ(file.Topics().size(), 2u);
    EXPECT_EQ(file.FindKey("ALPHA"), &file.Topics()[0]);
    EXPECT_EQ(file.FindKey(" beta two "), &file.Topics()[1]);
    EXPECT_EQ(file.FindKey("Gamma"), &file.Topics()[1]);
    EXPECT_EQ(file.FindKey("beta"), nullptr);
    EXPECT_EQ(file.FindKey(""), nullptr);
    // The contents mark belongs to the topic it stands in, so the second topic wins here although
    // another comes first.
    EXPECT_EQ(file.Contents(), &file.Topics()[1]);
    EXPECT_EQ(file.Topics()[1].body, "body\n");
}

// Line feeds, carriage returns and the pair of them all end lines, mixed in one file too.
TEST(HelpFile, ReadsEveryKindOfLineEnd) {
    // Each line end is put in front of a line, so the last line has none of its own; its body
    // still has to come out as "second\n".
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text = "@title Hostile";
        for (const char* line : {"@topic One", "@keys one", "first", "", "@topic Two", "second"})
            text += std::string(end) + line;
        const HelpFile file = HelpFile::Parse(text);
        // Names the line end in use when a check in this round fails.
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        EXPECT_EQ(file.Title(), "Hostile");
        ASSERT_EQ(file.Topics().size(), 2u);
        EXPECT_EQ(file.Topics()[0].body, "first\n\n");
        EXPECT_EQ(file.Topics()[1].body, "second\n");
        EXPECT_EQ(file.Topics()[1].line, 6);
    }
    // A line feed followed by a carriage return is two line ends, unlike the pair in the other
    // order. After the topic line come two lone carriage returns, so the body starts with two
    // blank lines, and the "\n\r" behind the a leaves one more before the b.
    const HelpFile mixed = HelpFile::Parse("@title T\r@topic A\r\n\r\ra\n\rb\r\n");
    ASSERT_EQ(mixed.Topics().size(), 1u);
    EXPECT_EQ(mixed.Topics()[0].body, "\n\na\n\nb\n");
    EXPECT_EQ(mixed.Problems(), std::vector<std::string>{});
}

// With no mark the first topic stands in for the contents; a file without topics has none, and
// callers get null.
TEST(HelpFile, ContentsIsTheFirstTopicUnlessOneIsMarked) {
    EXPECT_EQ(HelpFile::Parse("@topic A\n@topic B\n").Contents()->title, "A");
    EXPECT_EQ(HelpFile::Parse("").Contents(), nullptr);
}

// What follows the size is the caption, blanks inside it included, and a declaration without one
// has an empty caption. Window names are found without regard to case, and an unknown name gives
// null.
TEST(HelpFile, ReadsWindowDeclarations) {
    const HelpFile file =
        HelpFile::Parse("@window Picture 300x200 Dice help\n@window bare 10x20\n");
    const HelpWindowLayout* picture = file.FindWindow("picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 300);
    EXPECT_EQ(picture->height, 200);
    EXPECT_EQ(picture->caption, "Dice help");
    ASSERT_NE(file.FindWindow("BARE"), nullptr);
    EXPECT_EQ(file.FindWindow("BARE")->caption, "");
    EXPECT_EQ(file.FindWindow("other"), nullptr);
}

// Links in table cells count as those in paragraphs do, and the list runs on over all topics.
// Escaped braces and pictures in double braces are no links and add nothing.
TEST(HelpFile, ListsTheKeyWordsOfItsLinksInOrder) {
    const HelpFile file = HelpFile::Parse("@topic A\n{x|one} {two}\n| {y|three} |\n@topic B\n"
                                          "\\{not\\} {{1508}} {four}\n");
    EXPECT_EQ(file.LinkedKeys(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

// The page as text: tags dropped and the entities this renderer writes turned back.
std::string Visible(std::string_view html) {
    std::string text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            // Moves to the end of the tag; the loop's own step then goes past the bracket.
            i = html.find('>', i);
            continue;
        }
        bool entity = false;
        // The first pair is spelled out because the element type of the list is deduced from it;
        // the bare braces after it then convert to that type.
        for (const auto& [name, c] :
             {std::pair{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&amp;", '&'}})
            if (html.substr(i, std::strlen(name)) == name) {
                text += c;
                // One less than the entity's length, as the loop adds the last step. The text
                // after it is not read again, so "&amp;lt;" becomes "&lt;" and not "<".
                i += std::strlen(name) - 1;
                entity = true;
                break;
            }
        if (!entity) text += html[i];
    }
    return text;
}

// Splits at line feeds and drops them. A line feed at the very end adds no empty line: "a\nb\n"
// gives two lines.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The search goes on one character after each find, so overlapping finds count as well: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& s, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// Long blocks are cut into pieces that the window can lay out at once; inline tags open at a cut
// close before it and open again after it, and no cut falls inside a character.
TEST(HelpFile, CutsLongBlocksIntoPiecesKeepingTheirMarkup) {
    // The most bytes of text the renderer is expected to put in one piece.
    const std::size_t piece = 4096;
    struct Case {
        std::string body;
        std::string cut; // what stands at every cut
        std::size_t cuts;
    };
    const std::string a(3 * piece, 'a');
    // These 3000 characters take 6000 bytes, which is more than one piece, so one cut is expected.
    // If pieces were measured in characters, 3000 would fit into one and there would be no cut.
    const std::string e = [] {
        std::string s;
        for (int i = 0; i < 3000; ++i) s += "\xC3\xA9"; // 3000 two-byte characters
        return s;
    }();
    // Three full pieces need two cuts, and a text of exactly one piece needs none. The cut string
    // shows what has to be closed and opened again: bold and links with their own tags, the link
    // with its address. List items and table cells stay open and get a new paragraph inside them.
    const Case cases[] = {
        {a, "</p><p style=\"margin-top:0\">", 2},
        {"**" + a + "**", "</b></p><p style=\"margin-top:0\"><b>", 2},
        {"{" + a + "|k}", "</a></p><p style=\"margin-top:0\"><a href=\"topic:k\">", 2},
        {"= " + a, "</h3><h3 style=\"margin-top:0\">", 2},
        {"- " + a, "<p style=\"margin:0\">", 2},
        {"| " + a + " |", "<p style=\"margin:0\">", 2},
        {e, "</p><p style=\"margin-top:0\">", 1},
        {std::string(piece, 'a'), "</p><p style=\"margin-top:0\">", 0},
    };
    for (const Case& c : cases) {
        // The start of the body is enough to tell the cases apart; the whole would put thousands
        // of characters into a failure message.
        SCOPED_TRACE(c.body.substr(0, 8));
        const std::string html = BodyHtml(c.body);
        EXPECT_EQ(Count(html, c.cut), c.cuts);
        // Looks at the first byte after each cut. In UTF-8 a byte that continues a character has
        // 10 as its top two bits, so masking it with 0xC0 gives 0x80: 0xA9 gives 0x80 and would
        // mean a split character, while 0xC3 gives 0xC0 and starts one.
        for (std::size_t at = html.find(c.cut); at != std::string::npos;
             at = html.find(c.cut, at + 1))
            EXPECT_NE(static_cast<unsigned char>(html[at + c.cut.size()]) & 0xC0, 0x80);
    }
    // With the tags dropped the pieces must join up to the original text, with only the line end
    // after the last block added.
    EXPECT_EQ(Visible(BodyHtml(e)), e + "\n");
    EXPECT_EQ(Visible(BodyHtml("**" + a + "**")), a + "\n");
}

// Braces that never close are text, and cost no more than any other text.
TEST(HelpFile, UnclosedBracesAreText) {
    // The length matters: a search for the closing brace that ran to the end of the text again
    // from each brace would look at about 5,000,000,000 characters.
    const std::string braces(100000, '{');
    EXPECT_EQ(Visible(BodyHtml(braces)), braces + "\n");
    EXPECT_EQ(Visible(BodyHtml("{{" + braces)), "{{" + braces + "\n");
    // One link whose text is every brace after the first.
    EXPECT_EQ(Visible(BodyHtml("{" + braces + "}")), braces + "\n");
}

// The window takes its time over each picture: past the first 200 of a page, pictures are
// named in brackets.
TEST(HelpFile, APageShowsItsFirstPicturesAndNamesTheRest) {
    std::string body;
    for (int i = 0; i < 300; ++i) body += "{{1508}}";
    const std::string html = BodyHtml(body);
    const std::string tag = "<img src=\"bitmap:1508\" alt=\"the dice button\">";
    EXPECT_EQ(Count(html, tag), 200u);
    EXPECT_EQ(Count(html, "[1508]"), 100u);
    // The first name in brackets has to follow the last picture directly, which shows that the
    // pictures come first and the names after them, with no mixing.
    EXPECT_EQ(html.find("[1508]"), html.rfind("<img") + tag.size());
}

// A topic is shown in pages of whole lines; a line longer than a page runs on over the next
// ones, cut between characters. Together the pages show the whole text.
TEST(HelpFile, LongTopicsAreShownInPages) {
    // The cases are built from the renderer's own limit, so they stay at its edges if the limit
    // changes.
    const std::size_t page = HelpFile::kPageChars;
    struct Case {
        std::vector<std::string> lines;
        std::size_t pages;
    };
    // A line one short of the limit fills a page exactly with its line end. Two halves pass the
    // limit by their line ends and need two pages, while three thirds less two characters each
    // leave room for the line ends and fit into one. In the last case the long line does not fill
    // up the page begun by "a", which is why little more than one page of text takes three.
    const Case cases[] = {
        {{"short"}, 1},
        {{std::string(page - 1, 'x')}, 1},
        {{std::string(page / 2, 'x'), std::string(page / 2, 'y')}, 2},
        {{std::string(page / 3 - 2, 'x'), std::string(page / 3 - 2, 'y'),
          std::string(page / 3 - 2, 'z')},
         1},
        {{std::string(2 * page + page / 2, 'x')}, 3},
        {{"a", std::string(page + 1, 'x'), "b"}, 3},
    };
    for (const Case& c : cases) {
        std::string body, whole;
        for (const std::string& line : c.lines) body += line + "\n\n";
        const HelpFile file = HelpFile::Parse("@topic T\n" + body);
        const HelpTopic& topic = file.Topics().at(0);
        // The page count must hold before the loop below asks for pages by number.
        ASSERT_EQ(HelpFile::PageCount(topic), c.pages) << c.lines.size();
        std::string shown;
        for (std::size_t p = 0; p < c.pages; ++p) {
            const std::string html = HelpFile::Html(topic, p);
            // The words count from 1 and the links from 0. The middle page of three says "Part 2
            // of" and links to page:2 and page:0. A topic of one page has neither the words nor
            // links.
            EXPECT_EQ(Count(html, "Part " + std::to_string(p + 1) + " of"), c.pages > 1 ? 1u : 0u);
            EXPECT_EQ(Count(html, "href=\"page:" + std::to_string(p + 1) + "\""),
                      p + 1 < c.pages ? 1u : 0u);
            // On the first page p - 1 wraps round to the largest size_t, a number no link carries,
            // so the count of 0 holds there too.
            EXPECT_EQ(Count(html, "href=\"page:" + std::to_string(p - 1) + "\""), p > 0 ? 1u : 0u);
            const std::size_t from = html.find("</h2>\n") + 6;
            // Without the page links and the line ends.
            for (const std::string& line :
                 Split(Visible(std::string_view(html).substr(from, html.find("</body>") - from))))
                if (line.rfind("Part ", 0) != 0 && line != "Next part") shown += line;
        }
        std::string all;
        for (const std::string& line : c.lines) all += line;
        // Line ends were left out on both sides, because a long line is broken over pages at
        // places the original does not have.
        EXPECT_EQ(shown, all);
    }
}

// However short its lines, a page holds at most kPageParts blocks, list items and table cells;
// a table row runs on in a table on the next page. Together the pages show every part once.
TEST(HelpFile, PagesHoldABoundedNumberOfParts) {
    // As with the page length, the cases are built from the renderer's own limit.
    const std::size_t parts = HelpFile::kPageParts;
    struct Case {
        const char* name;
        std::string body;
        std::string part; // what each part shows
        std::size_t count;
    };
    std::string items, paragraphs, row, rows, headings;
    // One part more than three full pages, so the last page cannot be a full one.
    for (std::size_t i = 0; i < 3 * parts + 1; ++i) {
        items += "- item {l|k}\n";
        paragraphs += "p\n\n";
        row += "| c ";
        headings += "= h\n";
    }
    for (std::size_t i = 0; i < parts; ++i) rows += "| c | c |\n";
    // The counts cover every cell, header cells included. Two rows of 3 * parts + 1 cells make
    // twice that number, and a row there is longer than a page can hold, so it has to be split
    // inside the row.
    const Case cases[] = {
        {"list items", items, "<li>", 3 * parts + 1},
        {"paragraphs", paragraphs, "<p>p</p>", 3 * parts + 1},
        {"cells of one row", row + "|\n" + row + "|\n", "<td>c</td>", 2 * (3 * parts + 1)},
        {"rows of two cells", rows, "<td>c</td>", 2 * parts},
        {"headings", headings, "<h3>h</h3>", 3 * parts + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HelpFile file = HelpFile::Parse("@topic T\n" + c.body);
        const HelpTopic& topic = file.Topics().at(0);
        const std::size_t pages = HelpFile::PageCount(topic);
        EXPECT_GE(pages, 2u);
        std::size_t seen = 0;
        for (std::size_t p = 0; p < pages; ++p) {
            const std::string html = HelpFile::Html(topic, p);
            // The first row of a table is its header and uses another tag, so both kinds of cell
            // are added up. In the cases without a table the second count is 0.
            const std::size_t here = Count(html, c.part) + Count(html, "<th align=\"left\">c</th>");
            EXPECT_LE(here, parts) << "page " << p;
            // No page may be empty; together with the total below this shows that no part is lost
            // or shown twice.
            EXPECT_GT(here, 0u) << "page " << p;
            seen += here;
        }
        EXPECT_EQ(seen, c.count);
    }
}

// Only the first problems are kept, but the first bad line is always known.
TEST(HelpFile, KeepsTheFirstProblemsAndTheFirstBadLine) {
    std::string text = "# fine\n\n";
    for (int i = 0; i < 1000; ++i) text += "junk\n";
    const HelpFile file = HelpFile::Parse(text);
    EXPECT_EQ(file.Problems().size(), HelpFile::kMaxProblems);
    EXPECT_EQ(file.FirstProblemLine(), 3);
    EXPECT_EQ(file.Problems().front(), "line 3: text before the first topic");
    // Line numbers start at 1, which leaves 0 to mean that there is no problem.
    EXPECT_EQ(HelpFile::Parse("@topic A\ntext\n").FirstProblemLine(), 0);
}

// The help file as the build ships it, next to the executable.
HelpFile ShippedFile() {
    // Opened in binary so that the parser sees the line ends as they are in the file on every
    // platform.
    std::ifstream in(VLOR_SHIPPED_HELP, std::ios::binary);
    // An ASSERT would return without a value, which a function with a result does not allow.
    EXPECT_TRUE(in.is_open()) << VLOR_SHIPPED_HELP;
    std::ostringstream text;
    text << in.rdbuf();
    return HelpFile::Parse(text.str());
}

TEST(ShippedHelp, ParsesCleanlyWithTheProgramsKeyWords) {
    const HelpFile file = ShippedFile();
    EXPECT_EQ(file.Problems(), std::vector<std::string>{});
    EXPECT_EQ(file.Title(), "Vlor Help");
    ASSERT_NE(file.FindKey("VlorEval"), nullptr);
    ASSERT_NE(file.FindKey("MdNEval"), nullptr);
    ASSERT_NE(file.Contents(), nullptr);
    // The contents have to be a topic of their own, not the one the program's VlorEval key word
    // opens.
    EXPECT_NE(file.Contents(), file.FindKey("VlorEval"));
    EXPECT_NE(file.FindWindow("picture"), nullptr);
}

TEST(ShippedHelp, EveryLinkAndPictureResolves) {
    const HelpFile file = ShippedFile();
    for (const std::string& key : file.LinkedKeys())
        EXPECT_NE(file.FindKey(key), nullptr) << "link to " << key;
    // The first group tells a bitmap from an icon and the second holds its number or name, which
    // decides the resource lookup below.
    const std::regex picture("src=\"(bitmap|icon):([^\"]+)\"");
    int pictures = 0;
    for (const HelpTopic& topic : file.Topics()) {
        // The iterators keep pointing into this string and at the regex, so both are named
        // variables that outlive the loop.
        const std::string html = HelpFile::Html(topic);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), picture);
             it != std::sregex_iterator(); ++it, ++pictures) {
            const std::string name = (*it)[2];
            const bool found = (*it)[1] == "bitmap" ? resources::FindBitmap(std::stoi(name))
                                                    : resources::FindIcon(name);
            EXPECT_TRUE(found) << topic.title << ": " << name;
        }
    }
    // Without this the test would also pass if the pattern matched no picture at all.
    EXPECT_GT(pictures, 0);
}

// A screen reader speaks a picture by its alt text, else by its name: every picture of the
// shipped file has words, none a bare number.
TEST(ShippedHelp, EveryPictureReadsInWords) {
    const HelpFile file = ShippedFile();
    // The alt part is optional in the pattern, so a picture without it still matches. Its group is
    // then empty, no letter is found in it and the check fails, as it should.
    const std::regex picture("<img src=\"[^\"]*\"(?: alt=\"([^\"]*)\")?>");
    int pictures = 0;
    for (const HelpTopic& topic : file.Topics()) {
        const std::string html = HelpFile::Html(topic);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), picture);
             it != std::sregex_iterator(); ++it, ++pictures) {
            const std::string alt = (*it)[1];
            EXPECT_TRUE(
                std::any_of(alt.begin(), alt.end(),
                            [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
                << topic.title << ": " << (*it)[0];
        }
    }
    EXPECT_GT(pictures, 0);
}

// Walks the links from the contents topic. The set holds the topics seen so far and the vector
// those whose links are still to be followed.
TEST(ShippedHelp, EveryTopicCanBeReachedFromTheContents) {
    const HelpFile file = ShippedFile();
    std::set<const HelpTopic*> reached{file.Contents()};
    std::vector<const HelpTopic*> open{file.Contents()};
    while (!open.empty()) {
        const HelpTopic* topic = open.back();
        open.pop_back();
        for (const std::string& key : HelpFile::LinkedKeys(*topic)) {
            const HelpTopic* next = file.FindKey(key);
            // A topic is followed only when the set did not have it yet, so links that lead in a
            // circle end the walk. Keys that find nothing are passed over here; the test of links
            // and pictures reports them.
            if (next && reached.insert(next).second) open.push_back(next);
        }
    }
    for (const HelpTopic& topic : file.Topics())
        EXPECT_TRUE(reached.count(&topic)) << topic.title << " is not linked from the contents";
}

} // namespace
