/*
 * Checks what a screen reader gets from the help page, where pictures are read as words. The
 * fixture writes a small help file, opens it and fetches the page's accessible interface and its
 * text interface. Offsets in that interface count the text as read, not the document: a picture is
 * one character in the document, but "the delete button" is 17 in the text. The tests compare the
 * two, ask for units at offsets throughout the text, and follow the cursor, the selection and a
 * change of page.
 */
#include "HelpViewer.h"
#include "WinHelp.h"

#include <QAccessible>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Boundary = QAccessible::TextBoundaryType;
enum class Query { Before, At, After };

// The character a QTextDocument holds in the place of an embedded object such as a picture.
constexpr QChar kObject = QChar::ObjectReplacementCharacter;

// Brings the three text queries under one signature, so that a test can loop over them; the bounds
// of the unit found come back in start and end.
std::string Ask(QAccessibleTextInterface* text, Query query, Boundary boundary, int offset,
                int& start, int& end) {
    QString unit;
    switch (query) {
    case Query::Before: unit = text->textBeforeOffset(offset, boundary, &start, &end); break;
    case Query::At: unit = text->textAtOffset(offset, boundary, &start, &end); break;
    case Query::After: unit = text->textAfterOffset(offset, boundary, &start, &end); break;
    }
    return unit.toStdString();
}

// A page with pictures at a line's start, inside a line, at a page's end and in a table's cell,
// with links between them, in a window narrow enough to wrap its long line.
class HelpPageAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the name keeps test processes that run at the same time out of each
        // other's files.
        dir_ = fs::path(::testing::TempDir()) / ("vlor-page-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        file_ = (dir_ / "PICS.HLP").string();
        // The stream is a temporary that is closed at the end of the statement, so the file is
        // complete when WinHelp opens it. Binary mode keeps the line ends as written.
        std::ofstream(file_, std::ios::binary)
            << "@title Pics\n"
               "@topic Buttons\n@contents\n"
               "{{1513}} Delete removes the {selected lines|other}.\n\n"
               "A {{ICON_1}} icon and a long line that wraps in a narrow window, so that the "
               "page has more lines on screen than paragraphs, then {{1512}}\n\n"
               "| Button | Does |\n| {{1514}} **Copy** | copies |\n"
               "@topic Other\n@keys other\nNo pictures {back|contents}.\n";
        ASSERT_TRUE(WinHelp(nullptr, file_.c_str(), HELP_INDEX, 0));
        // The narrow width makes the long paragraph wrap, which the test of lines on screen
        // depends on.
        HelpViewer::Window("")->resize(260, 400);
        page_ = HelpViewer::Window("")->findChild<QTextBrowser*>("page");
        ASSERT_NE(page_, nullptr);
        // Waits until the window is really on screen, so that the page is laid out before lines
        // and character places are asked for.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_->window()));
        face_ = QAccessible::queryAccessibleInterface(page_);
        ASSERT_NE(face_, nullptr);
        text_ = face_->textInterface();
        ASSERT_NE(text_, nullptr);
    }
    void TearDown() override {
        // The viewer is closed before the file it shows is removed.
        HelpViewer::CloseAll();
        fs::remove_all(dir_);
    }

    // The page as the toolkit gives it, with each picture's stand-in replaced by its words, in
    // order.
    QString Expected(const QStringList& names) const {
        QString plain = page_->document()->toPlainText();
        plain.replace(QChar::Nbsp, u' ');
        for (const QString& name : names) {
            const qsizetype at = plain.indexOf(kObject);
            if (at < 0) return plain;
            plain.replace(at, 1, name);
        }
        return plain;
    }

    fs::path dir_;
    std::string file_;
    QTextBrowser* page_ = nullptr;
    QAccessibleInterface* face_ = nullptr;
    QAccessibleTextInterface* text_ = nullptr;
};

TEST_F(HelpPageAccessibleTest, IsAReadOnlyDocumentNamedByItsTopic) {
    EXPECT_EQ(face_->role(), QAccessible::Document);
    EXPECT_EQ(face_->text(QAccessible::Name).toStdString(), "Buttons");
    EXPECT_TRUE(face_->state().readOnly);
    EXPECT_TRUE(face_->state().focusable);
    EXPECT_FALSE(face_->state().editable);
    // A read-only page must not offer an interface for editing, whatever its state flags say.
    EXPECT_EQ(face_->editableTextInterface(), nullptr);
}

// Each picture reads as its words from the resources, where it stands; nothing reads as an object.
TEST_F(HelpPageAccessibleTest, PicturesReadAsTheirWordsInPlace) {
    // Makes sure that the four pictures of the file are in the document; otherwise the count of 0
    // below would prove nothing.
    ASSERT_EQ(page_->document()->toPlainText().count(kObject), 4);
    // An end of -1 means up to the end of the text.
    const QString all = text_->text(0, -1);
    EXPECT_EQ(all.count(kObject), 0);
    EXPECT_EQ(all.toStdString(), Expected({"the delete button", "the program's icon",
                                           "the replace button", "the copy button"})
                                     .replace(QChar::Nbsp, u' ')
                                     .toStdString());
    // The count is that of the text with the words put in, so it is larger than the document's.
    EXPECT_EQ(text_->characterCount(), all.size());
    const qsizetype del = all.indexOf("the delete button Delete");
    ASSERT_GE(del, 0);
    int start = 0;
    int end = 0;
    // The picture's words are words of the text, each one by itself.
    for (int offset = static_cast<int>(del) + 4; offset < del + 10; ++offset) {
        EXPECT_EQ(text_->textAtOffset(offset, QAccessible::WordBoundary, &start, &end), "delete");
        EXPECT_EQ(start, del + 4);
        EXPECT_EQ(end, del + 10);
    }
    EXPECT_TRUE(text_->textAtOffset(static_cast<int>(del), QAccessible::LineBoundary, &start, &end)
                    .startsWith("the delete button Delete removes"));
    const qsizetype copy = all.indexOf("the copy button Copy");
    ASSERT_GE(copy, 0);
    // Offset 5 lies inside the picture's words. The paragraph is that of the table cell alone,
    // without the text of the next cell.
    EXPECT_EQ(
        text_
            ->textAtOffset(static_cast<int>(copy) + 5, QAccessible::ParagraphBoundary, &start, &end)
            .trimmed(),
        "the copy button Copy");
    // The last picture ends its paragraph: the word before its end is its last word.
    const qsizetype last = all.indexOf("the replace button\n");
    ASSERT_GE(last, 0);
    // "the replace button" has 18 characters, so this is the offset of the line break behind it.
    const int lastEnd = static_cast<int>(last) + 18;
    EXPECT_EQ(text_->textAtOffset(lastEnd, QAccessible::WordBoundary, &start, &end).toStdString(),
              "\n");
    EXPECT_EQ(
        text_->textBeforeOffset(lastEnd, QAccessible::WordBoundary, &start, &end).toStdString(),
        "button");
}

// The long paragraph wraps: a line is a line on screen, a paragraph the whole paragraph.
TEST_F(HelpPageAccessibleTest, LinesAreTheLinesOnScreen) {
    const QString all = text_->text(0, -1);
    const int at = static_cast<int>(all.indexOf("the program's icon"));
    ASSERT_GE(at, 0);
    int lineStart = 0;
    int lineEnd = 0;
    int paragraphStart = 0;
    int paragraphEnd = 0;
    // The offset lies behind the paragraph's opening "A ", so it is on the first of the wrapped
    // lines.
    const QString line = text_->textAtOffset(at, QAccessible::LineBoundary, &lineStart, &lineEnd);
    const QString paragraph =
        text_->textAtOffset(at, QAccessible::ParagraphBoundary, &paragraphStart, &paragraphEnd);
    EXPECT_TRUE(paragraph.startsWith("A the program's icon icon")) << paragraph.toStdString();
    EXPECT_TRUE(paragraph.contains("the replace button")) << paragraph.toStdString();
    EXPECT_EQ(lineStart, paragraphStart);
    // The paragraph begins with this line but goes on after it, which shows that it did wrap.
    EXPECT_LT(lineEnd, paragraphEnd);
    int start = 0;
    int end = 0;
    text_->textAfterOffset(at, QAccessible::LineBoundary, &start, &end);
    // The next line starts exactly where this one ends: nothing is skipped or read twice.
    EXPECT_EQ(start, lineEnd);
    EXPECT_LE(end, paragraphEnd);
}

// Every query at every offset, the end included, returns with a unit inside the text that holds
// the offset, and the units before and after it are its neighbours.
TEST_F(HelpPageAccessibleTest, EveryQueryAtEveryOffsetAnswers) {
    const Boundary boundaries[] = {QAccessible::CharBoundary,     QAccessible::WordBoundary,
                                   QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                   QAccessible::LineBoundary,     QAccessible::NoBoundary};
    const int n = text_->characterCount();
    ASSERT_GT(n, 0);
    const QString all = text_->text(0, -1);
    // The offset n, just behind the last character, is a valid place for a cursor and has to be
    // answered as well.
    for (int offset = 0; offset <= n; ++offset) {
        for (Boundary boundary : boundaries) {
            // -2 is neither a valid offset nor the -1 given for a bad one, so bounds that were not
            // filled in are noticed.
            int atStart = -2;
            int atEnd = -2;
            // The unit at the offset is fetched first, as the measure for its neighbours before
            // and after.
            Ask(text_, Query::At, boundary, offset, atStart, atEnd);
            for (Query query : {Query::Before, Query::At, Query::After}) {
                int start = -2;
                int end = -2;
                const std::string unit = Ask(text_, query, boundary, offset, start, end);
                ASSERT_TRUE(0 <= start && start <= end && end <= n)
                    << offset << " " << boundary << " " << start << ".." << end;
                // The text returned and the bounds returned have to describe the same piece.
                EXPECT_EQ(unit, all.mid(start, end - start).toStdString());
                if (query == Query::Before) {
                    // The comparison allows a gap, so a neighbour need not touch the unit but must
                    // not overlap it.
                    EXPECT_LE(end, atStart) << offset << " " << boundary;
                }
                if (query == Query::After) {
                    EXPECT_GE(start, atEnd) << offset << " " << boundary;
                }
            }
            if (boundary == QAccessible::CharBoundary) {
                EXPECT_EQ(atStart, offset);
                // At n there is no character left: min(n + 1, n) = n, so the unit is empty and
                // starts and ends at n.
                EXPECT_EQ(atEnd, std::min(offset + 1, n));
            } else {
                // Other units are not empty even at n, where the offset may equal the unit's end.
                EXPECT_TRUE(atStart <= offset && offset <= atEnd && atStart < atEnd)
                    << offset << " " << boundary << " " << atStart << ".." << atEnd;
            }
        }
        int start = -2;
        int end = -2;
        text_->attributes(offset, &start, &end);
        // The whole text counts as one run of attributes, whatever the offset.
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, n);
    }
    int start = 0;
    int end = 0;
    // One past the end, and below zero, there is nothing to find: the text is empty and the bounds
    // are -1.
    EXPECT_EQ(text_->textAtOffset(n + 1, QAccessible::LineBoundary, &start, &end), QString());
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, -1);
    EXPECT_EQ(text_->textBeforeOffset(-1, QAccessible::ParagraphBoundary, &start, &end), QString());
    EXPECT_EQ(start, -1);
}

// The cursor and selection are the page's own, counted in the text as read: a link reached by
// the keyboard is selected, and the selection reads as the link.
TEST_F(HelpPageAccessibleTest, CursorAndSelectionCountPicturesAsTheirWords) {
    page_->setFocus();
    // Tab moves to the page's first link, which the page marks by selecting it.
    QTest::keyClick(page_, Qt::Key_Tab);
    ASSERT_TRUE(page_->textCursor().hasSelection());
    ASSERT_EQ(text_->selectionCount(), 1);
    int start = 0;
    int end = 0;
    text_->selection(0, &start, &end);
    EXPECT_EQ(text_->text(start, end).toStdString(), "selected lines");
    // The cursor stands at the end of the selection, as in the page itself.
    EXPECT_EQ(text_->cursorPosition(), end);

    const QString all = text_->text(0, -1);
    const int icon = static_cast<int>(all.indexOf("the program's icon"));
    text_->setCursorPosition(icon + 18);
    EXPECT_EQ(text_->cursorPosition(), icon + 18);
    EXPECT_EQ(page_->document()->characterAt(page_->textCursor().position() - 1), kObject);
    // 23 is the 18 characters of the picture's words and the 5 of " icon" after them, so the
    // selection covers a picture and plain text together.
    text_->setSelection(0, icon, icon + 23);
    text_->selection(0, &start, &end);
    EXPECT_EQ(text_->text(start, end).toStdString(), "the program's icon icon");
    text_->removeSelection(0);
    EXPECT_EQ(text_->selectionCount(), 0);

    // Offset 19 skips the picture's words and the space after them and lands on the "i" of the
    // real word, which has its own place on the page. The middle of its box must lead back to the
    // same offset.
    const QRect box = text_->characterRect(icon + 19);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_EQ(text_->offsetAtPoint(box.center()), icon + 19);
}

// The text is that of the page shown at the time of the query.
TEST_F(HelpPageAccessibleTest, ReadsThePageShownNow) {
    page_->setFocus();
    QTest::keyClick(page_, Qt::Key_Tab);
    // Return follows the link selected by Tab, from "selected lines" to the topic Other.
    QTest::keyClick(page_, Qt::Key_Return);
    // The interfaces are those fetched in SetUp, before the page changed, so they must not hold on
    // to the old text.
    EXPECT_EQ(face_->text(QAccessible::Name).toStdString(), "Other");
    EXPECT_TRUE(text_->text(0, -1).contains("No pictures back"));
    EXPECT_EQ(text_->text(0, -1).count(kObject), 0);
    EXPECT_FALSE(text_->text(0, -1).contains("delete button"));
}

} // namespace
