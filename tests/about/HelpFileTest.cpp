/*
 * Checks the help text parser in two layers: small inline texts whose HTML, problems, key words
 * and windows are spelled out, and then the help file that ships with the program. The inline
 * cases hand a string to HelpFile::Parse and look at the object it returns, so they need no file.
 * The tests of the shipped file each parse it anew and check that it has no problems, that its
 * links and pictures resolve, and that its topics can be reached by following links from the
 * contents.
 */
#include "HelpFile.h"
#include "Bitmaps.h"
#include "HelpViewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

// Puts the body under a topic T and returns just the HTML between the end of the heading and the
// closing body tag, so the cases need not repeat the page around it.
std::string BodyHtml(const std::string& body) {
    const HelpFile file = HelpFile::Parse("@topic T\n" + body);
    const std::string html = HelpFile::Html(file.Topics().at(0));
    const std::string start = "</h2>\n";
    // Skips the six characters of the marker itself; the heading must end in exactly this text for
    // the cut to fall in the right place.
    const std::size_t from = html.find(start) + start.size();
    return html.substr(from, html.find("</body>") - from);
}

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

void PrintTo(const MarkupCase& c, std::ostream* out) { *out << OneLine(c.body); }

class Markup : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(Markup, BecomesHtml) { EXPECT_EQ(BodyHtml(GetParam().body), GetParam().html); }

// One line end joins two lines with a space, and an empty line ends the paragraph. A link without
// a bar uses its text as key too, and the key is percent-encoded: a&b? becomes a%26b%3F. An open
// ** is closed at the paragraph's end, while an open brace stays plain text. In a table row the
// bar inside {x|k} belongs to the link and does not split the cell.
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
        MarkupCase{"{{1508}} {{ICON_1}}",
                   "<p><img src=\"bitmap:1508\"> <img src=\"icon:ICON_1\"></p>\n"},
        MarkupCase{"text\n= Head\nmore", "<p>text</p>\n<h3>Head</h3>\n<p>more</p>\n"},
        MarkupCase{"- a\n  more\n- b", "<ul>\n<li>a more</li>\n<li>b</li></ul>\n"},
        MarkupCase{"| H1 | H2 |\n| {x|k} | y |",
                   "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                   "<tr><th align=\"left\">H1</th><th align=\"left\">H2</th></tr>\n"
                   "<tr><td><a href=\"topic:k\">x</a></td><td>y</td></tr>\n</table>\n"}));

struct ProblemCase {
    const char* text;
    // The complete list in the order reported; an empty one means the text is accepted.
    std::vector<std::string> problems;
};

void PrintTo(const ProblemCase& c, std::ostream* out) { *out << OneLine(c.text); }

class Problems : public ::testing::TestWithParam<ProblemCase> {};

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
                    {"line 1: a topic without a title", "line 2: unknown directive @frobnicate"}}));

// The text opens with a UTF-8 byte order mark and has CR LF line ends, so the expected title and
// body also show that both are stripped. Key words are split at semicolons and trimmed, and must
// match as a whole: "beta" does not find "Beta Two".
TEST(HelpFile, FindsTopicsByKeyWordWithoutRegardToCase) {
    const HelpFile file =
        HelpFile::Parse("\xEF\xBB\xBF@title Book\r\n@topic First\r\n@keys alpha\r\n"
                        "@topic Second\r\n@keys Beta Two ; gamma\r\n@contents\r\nbody\r\n");
    EXPECT_EQ(file.Title(), "Book");
    ASSERT_EQ(file.Topics().size(), 2u);
    // Compares addresses, not contents: FindKey returns a pointer to an element of Topics(), which
    // is of use only while the file object lives.
    EXPECT_EQ(file.FindKey("ALPHA"), &file.Topics()[0]);
    EXPECT_EQ(file.FindKey(" beta two "), &file.Topics()[1]);
    EXPECT_EQ(file.FindKey("Gamma"), &file.Topics()[1]);
    EXPECT_EQ(file.FindKey("beta"), nullptr);
    EXPECT_EQ(file.FindKey(""), nullptr);
    EXPECT_EQ(file.Contents(), &file.Topics()[1]);
    EXPECT_EQ(file.Topics()[1].body, std::vector<std::string>{"body"});
}

TEST(HelpFile, ContentsIsTheFirstTopicUnlessOneIsMarked) {
    // The title is read in the same expression that makes the temporary HelpFile; a pointer kept
    // beyond it would dangle.
    EXPECT_EQ(HelpFile::Parse("@topic A\n@topic B\n").Contents()->title, "A");
    EXPECT_EQ(HelpFile::Parse("").Contents(), nullptr);
}

// What follows the name and the size is the caption, which may hold spaces or be left out. Names
// are looked up without regard to case.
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

// Collects the part after the bar, or the whole text where there is no bar, through table cells
// and across topics. Escaped braces and pictures in double braces do not count as links.
TEST(HelpFile, ListsTheKeyWordsOfItsLinksInOrder) {
    const HelpFile file = HelpFile::Parse("@topic A\n{x|one} {two}\n| {y|three} |\n@topic B\n"
                                          "\\{not\\} {{1508}} {four}\n");
    EXPECT_EQ(file.LinkedKeys(), (std::vector<std::string>{"one", "two", "three", "four"}));
}

// The help file as the build ships it, next to the executable.
HelpFile ShippedFile() {
    const std::string path = HelpViewer::Locate("VLOR.HLP");
    // An ASSERT cannot be used in a function that returns a value, so a missing file is recorded
    // here as a failure and the function goes on.
    EXPECT_FALSE(path.empty());
    // Binary mode passes the bytes on unchanged, so line ends are left to the parser on every
    // platform.
    std::ifstream in(path, std::ios::binary);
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
    // The contents must be a page of its own and not the one that explains VlorEval.
    EXPECT_NE(file.Contents(), file.FindKey("VlorEval"));
    EXPECT_NE(file.FindWindow("picture"), nullptr);
}

TEST(ShippedHelp, EveryLinkAndPictureResolves) {
    const HelpFile file = ShippedFile();
    for (const std::string& key : file.LinkedKeys())
        EXPECT_NE(file.FindKey(key), nullptr) << "link to " << key;
    // Group 1 is the kind and group 2 the name. Bitmaps are looked up by number, so their name
    // goes through stoi; icons are looked up by the name itself.
    const std::regex picture("src=\"(bitmap|icon):([^\"]+)\"");
    int pictures = 0;
    for (const HelpTopic& topic : file.Topics()) {
        const std::string html = HelpFile::Html(topic);
        for (auto it = std::sregex_iterator(html.begin(), html.end(), picture);
             it != std::sregex_iterator(); ++it, ++pictures) {
            const std::string name = (*it)[2];
            const bool found = (*it)[1] == "bitmap" ? resources::FindBitmap(std::stoi(name))
                                                    : resources::FindIcon(name);
            EXPECT_TRUE(found) << topic.title << ": " << name;
        }
    }
    // Without this the test would pass with nothing checked if the pattern no longer matched the
    // generated HTML.
    EXPECT_GT(pictures, 0);
}

TEST(ShippedHelp, EveryTopicCanBeReachedFromTheContents) {
    const HelpFile file = ShippedFile();
    // Walks the links from the contents: open holds topics still to be read, reached those already
    // seen. Both hold addresses, which works because FindKey gives the same pointer for the same
    // topic.
    std::set<const HelpTopic*> reached{file.Contents()};
    std::vector<const HelpTopic*> open{file.Contents()};
    while (!open.empty()) {
        const HelpTopic* topic = open.back();
        open.pop_back();
        for (const std::string& key : HelpFile::LinkedKeys(*topic)) {
            const HelpTopic* next = file.FindKey(key);
            // insert reports true only the first time a topic is seen, so topics that link to each
            // other do not keep the walk going for ever.
            if (next && reached.insert(next).second) open.push_back(next);
        }
    }
    for (const HelpTopic& topic : file.Topics())
        EXPECT_TRUE(reached.count(&topic)) << topic.title << " is not linked from the contents";
}

} // namespace
