/*
 * Drives the help viewer the way a program does, mostly through WinHelp calls, and checks what
 * ends up on the screen. A call opens or reuses a window; the tests then read it as a snapshot
 * through HelpViewer::Look, or reach the live widgets through HelpViewer::Window to press keys,
 * click and measure. Help files come either from the VLOR.HLP beside the test program or from
 * small texts the fixture writes into a temporary folder. Windows and their history last from one
 * call to the next, which several tests rely on, so the fixture closes them after each test.
 */
#include "HelpViewer.h"
#include "HelpFile.h"
#include "PictureCache.h"
#include "ResourceIds.h"
#include "StandIns.h"
#include "WinHelp.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// WinHelp takes its last argument as an integer, so the key word's address travels as one. A null
// key is allowed here and is looked up as an empty word.
bool Key(const std::string& file, const char* key) {
    return WinHelp(nullptr, file.c_str(), HELP_KEY, reinterpret_cast<std::uintptr_t>(key));
}

// The contents need no further data, hence the zero.
bool Index(const std::string& file) { return WinHelp(nullptr, file.c_str(), HELP_INDEX, 0); }

// The window has to be open already, as the result of Window is used without a test for null. The
// same holds for Page.
QPushButton* Button(std::string_view window, const char* name) {
    return HelpViewer::Window(window)->findChild<QPushButton*>(name);
}

QTextBrowser* Page(std::string_view window) {
    return HelpViewer::Window(window)->findChild<QTextBrowser*>("page");
}

// Moves the keyboard through the page's links and follows the one reached.
void FollowLink(std::string_view window, int tabs) {
    QTextBrowser* page = Page(window);
    // Key clicks are sent to the page, and Tab steps through links from wherever the page stands.
    // On a page just shown, one Tab reaches the first link and two reach the second.
    page->setFocus();
    for (int i = 0; i < tabs; ++i) QTest::keyClick(page, Qt::Key_Tab);
    QTest::keyClick(page, Qt::Key_Return);
}

// Counts hidden windows too, since topLevelWidgets lists widgets whether shown or not. A window
// made twice under one name would therefore show up here even if the older one had been hidden.
int HelpWindowCount() {
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith("help:")) ++count;
    return count;
}

// Gives each test a folder for its help files and leaves no help window behind. Without the
// closing, a test that expects no window, or no history in one, would depend on the tests run
// before it.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test programs that run side by side out of each other's folder.
        dir_ = fs::path(::testing::TempDir()) / ("vlor-help-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        HelpViewer::CloseAll();
        fs::remove_all(dir_);
    }

    // Replaces a file already there, which the test of edited files needs. Binary mode keeps line
    // ends and odd bytes as given, and the stream is closed at the end of its statement, so the
    // text is written out before the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // A small book: the contents links to A, A to B and to a key word nobody has.
    std::string Book() {
        // Shows both forms of a link: {the first|a} displays "the first" and leads to the key word
        // a, while {b} uses one word for both. Start has no key word and is reached as the
        // contents.
        return Write("BOOK.HLP", "@title Book\n"
                                 "@topic Start\n@contents\nGo to {the first|a}.\n"
                                 "@topic Topic A\n@keys a\nOn to {b} or {nowhere|ghost}.\n"
                                 "@topic Topic B\n@keys b\nThe end.\n");
    }

    fs::path dir_;
};

TEST_F(HelpViewerTest, KeyWordOpensItsTopicInTheMainWindow) {
    EXPECT_TRUE(Key("VLOR.HLP", "VlorEval"));
    const HelpViewer::View main = HelpViewer::Look("");
    ASSERT_TRUE(main.exists);
    EXPECT_TRUE(main.visible);
    EXPECT_EQ(main.caption, "Vlor Help");
    EXPECT_EQ(main.topic, "The main window");
    EXPECT_NE(main.text.find("Quantity"), std::string::npos);
    // A file name without a ">" part uses the main window and makes no other.
    EXPECT_FALSE(HelpViewer::Look("picture").exists);
}

TEST_F(HelpViewerTest, DiceTopicOpensInTheSmallerSecondaryWindow) {
    EXPECT_TRUE(Key("VLOR.HLP", "VlorEval"));
    // The part after ">" names the window. The main window keeps its own topic, so both can be
    // read at once.
    EXPECT_TRUE(Key("VLOR.HLP>picture", "MdNEval"));
    const HelpViewer::View main = HelpViewer::Look("");
    const HelpViewer::View picture = HelpViewer::Look("picture");
    ASSERT_TRUE(picture.exists);
    EXPECT_TRUE(picture.visible);
    EXPECT_EQ(picture.topic, "The dice evaluator");
    EXPECT_EQ(main.topic, "The main window");
    EXPECT_NE(HelpViewer::Window("picture"), HelpViewer::Window(""));
    EXPECT_LT(picture.width * picture.height, main.width * main.height);
    EXPECT_EQ(HelpWindowCount(), 2);
}

TEST_F(HelpViewerTest, IndexShowsTheContents) {
    EXPECT_TRUE(Index("VLOR.HLP"));
    EXPECT_EQ(HelpViewer::Look("").topic, "Contents");
}

TEST_F(HelpViewerTest, LaterCallsReuseTheWindowOfTheirName) {
    EXPECT_TRUE(Key("VLOR.HLP", "VlorEval"));
    QWidget* first = HelpViewer::Window("");
    // A hidden window must be shown again by the next call, not replaced by a new one.
    first->hide();
    EXPECT_TRUE(Index("VLOR.HLP"));
    EXPECT_EQ(HelpViewer::Window(""), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(HelpViewer::Look("").topic, "Contents");

    EXPECT_TRUE(Key("VLOR.HLP>picture", "MdNEval"));
    QWidget* picture = HelpViewer::Window("picture");
    // Window names match without regard to case, so PICTURE finds the window opened as picture and
    // the count stays at two.
    EXPECT_TRUE(Key("VLOR.HLP>PICTURE", "dice"));
    EXPECT_EQ(HelpViewer::Window("picture"), picture);
    EXPECT_EQ(HelpWindowCount(), 2);
}

TEST_F(HelpViewerTest, ReportsWhatItCannotShowInTheWindow) {
    const std::string empty = Write("EMPTY.HLP", "# nothing here\n");
    const std::string folder = (dir_ / "FOLDER.HLP").string();
    // The folder bears the name of a help file, so something is found at that path but cannot be
    // read as a file. That has to give a different sentence from a missing file.
    fs::create_directories(folder);
    // Bytes that are no help text from the third line on, and a file one byte over the limit
    // (sparse, so it takes no room on the disk).
    const std::string bytes = Write("BYTES.HLP", "# a note\n\n\x7f\x45\x4c\x46\x02\x01\n\x17");
    const std::string huge = (dir_ / "HUGE.HLP").string();
    // resize_file needs a file that exists, so an empty one is made and closed first.
    std::ofstream(huge, std::ios::binary).close();
    fs::resize_file(huge, HelpViewer::kMaxFileSize + 1);
    // One failing call: the file and key word to ask for, the window that should open, and the
    // sentence it should show. The file may carry a ">" part, and window is then the name after
    // it.
    struct Case {
        std::string file;
        const char* key;
        std::string window;
        std::string sentence;
    };
    const Case cases[] = {
        {"NOSUCH.HLP", "VlorEval", "", "The help file NOSUCH.HLP could not be found."},
        {"NOSUCH.HLP>picture", "MdNEval", "picture",
         "The help file NOSUCH.HLP could not be found."},
        {"", "VlorEval", "", "No help file was named."},
        {folder, "VlorEval", "", "The help file " + folder + " could not be read."},
        {empty, "VlorEval", "", "The help file " + empty + " holds no help topics."},
        {bytes, "VlorEval", "",
         "The file " + bytes + " is not a help file: its line 3 cannot be read as help."},
        {huge, "VlorEval", "",
         "The help file " + huge + " is larger than 64 MiB and is not shown."},
        {"VLOR.HLP", "Nope", "", "There is no help topic for \u201CNope\u201D."},
        {"VLOR.HLP", nullptr, "", "There is no help topic for \u201C\u201D."},
    };
    // The cases run one after another without closing the windows, so each sentence must replace
    // the one shown before it. The call returns false although a window opens, as no topic was
    // shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_FALSE(Key(c.file, c.key));
        const HelpViewer::View view = HelpViewer::Look(c.window);
        ASSERT_TRUE(view.exists);
        EXPECT_TRUE(view.visible);
        // An empty topic tells a page with a message from a page with a topic.
        EXPECT_EQ(view.topic, "");
        EXPECT_NE(view.text.find(c.sentence), std::string::npos) << view.text;
    }
    // The same window goes on to show a topic once there is one.
    EXPECT_TRUE(Key("VLOR.HLP", "VlorEval"));
    EXPECT_EQ(HelpViewer::Look("").topic, "The main window");
}

// A file that finds no memory for itself is reported in the window, which goes on to show the
// next file that can be read.
TEST_F(HelpViewerTest, ReportsAFileThereIsNoMemoryFor) {
    // The refusal is used up by one reading, so the second call below can succeed with nothing
    // reset in between.
    FailNextHelpRead();
    EXPECT_FALSE(Key("VLOR.HLP", "VlorEval"));
    const HelpViewer::View view = HelpViewer::Look("");
    ASSERT_TRUE(view.visible);
    EXPECT_NE(view.text.find("There is not enough memory to show the help file VLOR.HLP."),
              std::string::npos)
        << view.text;
    EXPECT_TRUE(Key("VLOR.HLP", "VlorEval"));
    EXPECT_EQ(HelpViewer::Look("").topic, "The main window");
}

// The file is read once and shown from what was read until it changes on the disk.
TEST_F(HelpViewerTest, ReadsTheFileAgainOnlyOnceItHasChanged) {
    const std::string file = Write("EDITED.HLP", "@topic Before\n@keys k\n");
    EXPECT_TRUE(Key(file, "k"));
    EXPECT_EQ(HelpViewer::Look("").topic, "Before");
    // Unchanged, it is not read again: a refusal of memory waits for the next reading.
    FailNextHelpRead();
    EXPECT_TRUE(Key(file, "k"));
    EXPECT_EQ(HelpViewer::Look("").topic, "Before");
    // The new text differs in length as well as in content, so the file changes size even if both
    // writes fall within one tick of the file clock.
    Write("EDITED.HLP", "@topic After the edit\n@keys k\n");
    // The refusal asked for earlier is met only now, which proves two things: the call before did
    // not read the file, and this one does.
    EXPECT_FALSE(Key(file, "k"));
    EXPECT_NE(HelpViewer::Look("").text.find("not enough memory"), std::string::npos);
    // A reading that failed must not be remembered as the file's content, nor may the old topic
    // come back.
    EXPECT_TRUE(Key(file, "k"));
    EXPECT_EQ(HelpViewer::Look("").topic, "After the edit");
}

TEST_F(HelpViewerTest, OtherCommandsShowNothing) {
    // Unlike a key word that is not found, a command the viewer does not carry out opens no window
    // to say so.
    EXPECT_FALSE(WinHelp(nullptr, "VLOR.HLP", 2, 0));
    EXPECT_FALSE(HelpViewer::Look("").exists);
}

TEST_F(HelpViewerTest, LinksContentsAndBackNavigateTheFile) {
    const std::string book = Book();
    EXPECT_TRUE(Index(book));
    EXPECT_EQ(HelpViewer::Look("").caption, "Book");
    EXPECT_EQ(HelpViewer::Look("").topic, "Start");
    // The first page has nothing before it to go back to.
    EXPECT_FALSE(Button("", "back")->isEnabled());

    FollowLink("", 1);
    EXPECT_EQ(HelpViewer::Look("").topic, "Topic A");
    FollowLink("", 1);
    EXPECT_EQ(HelpViewer::Look("").topic, "Topic B");

    QTest::mouseClick(Button("", "back"), Qt::LeftButton);
    EXPECT_EQ(HelpViewer::Look("").topic, "Topic A");
    // The first Tab stops at the link to b, the second at the one to ghost. Following a link
    // without a topic gives a page with a message in the same window.
    FollowLink("", 2);
    EXPECT_EQ(HelpViewer::Look("").topic, "");
    EXPECT_NE(HelpViewer::Look("").text.find("There is no help topic for \u201Cghost\u201D."),
              std::string::npos);

    QTest::mouseClick(Button("", "contents"), Qt::LeftButton);
    EXPECT_EQ(HelpViewer::Look("").topic, "Start");
    // The message page counts as a step of its own. The steps by now are Start, Topic A, the ghost
    // message and Start again, so one press leads back to the message and the second to Topic A.
    // Topic B is gone, as another link was followed after going back from it.
    QTest::mouseClick(Button("", "back"), Qt::LeftButton);
    QTest::mouseClick(Button("", "back"), Qt::LeftButton);
    EXPECT_EQ(HelpViewer::Look("").topic, "Topic A");
}

// A topic longer than a page is shown a page at a time, with links to the pages beside it.
TEST_F(HelpViewerTest, ALongTopicIsShownInPartsLinkedInTurn) {
    // With N for kPageChars, the first line has 6 + N - 10 = N - 4 characters and the second 7 + N
    // - 10 = N - 3. Each fits a page but together they do not, so the topic breaks between them
    // into two parts.
    const std::string line(HelpFile::kPageChars - 10, 'w');
    const std::string file =
        Write("LONG.HLP", "@topic Long\n@keys long\nfirst " + line + "\nsecond " + line + "\n");
    EXPECT_TRUE(Key(file, "long"));
    std::string text = HelpViewer::Look("").text;
    EXPECT_NE(text.find("Part 1 of 2."), std::string::npos);
    EXPECT_NE(text.find("first www"), std::string::npos);
    EXPECT_EQ(text.find("second"), std::string::npos);

    FollowLink("", 1); // Next part
    text = HelpViewer::Look("").text;
    EXPECT_EQ(HelpViewer::Look("").topic, "Long");
    EXPECT_NE(text.find("Part 2 of 2."), std::string::npos);
    EXPECT_NE(text.find("second www"), std::string::npos);
    EXPECT_EQ(text.find("first"), std::string::npos);
    // The last part has no link onwards, which is why a single Tab below reaches the link to the
    // previous part.
    EXPECT_EQ(text.find("Next part"), std::string::npos);

    FollowLink("", 1); // Previous part
    EXPECT_NE(HelpViewer::Look("").text.find("Part 1 of 2."), std::string::npos);
    // Each part is a step in the history, so Back returns to part 2, the page last left, although
    // both belong to one topic.
    QTest::mouseClick(Button("", "back"), Qt::LeftButton);
    EXPECT_NE(HelpViewer::Look("").text.find("Part 2 of 2."), std::string::npos);
}

TEST_F(HelpViewerTest, BackLeadsToTheTopicOfTheCallBefore) {
    const std::string book = Book();
    // Two separate calls for the same file share one history, just as links do.
    EXPECT_TRUE(Key(book, "b"));
    EXPECT_TRUE(Key(book, "a"));
    QTest::mouseClick(Button("", "back"), Qt::LeftButton);
    EXPECT_EQ(HelpViewer::Look("").topic, "Topic B");
    // A call for another file starts afresh.
    EXPECT_TRUE(Key("VLOR.HLP", "VlorEval"));
    EXPECT_FALSE(Button("", "back")->isEnabled());
}

TEST_F(HelpViewerTest, ContentsButtonIsOffWithoutAFile) {
    EXPECT_FALSE(Key("NOSUCH.HLP", "VlorEval"));
    // Without a file there are no contents to lead to; the button comes on again in the same
    // window once a file is shown.
    EXPECT_FALSE(Button("", "contents")->isEnabled());
    EXPECT_TRUE(Key("VLOR.HLP", "VlorEval"));
    EXPECT_TRUE(Button("", "contents")->isEnabled());
}

// Help asked for from a modal dialog can be read and clicked while the dialog stays open.
TEST_F(HelpViewerTest, SecondaryWindowTakesClicksWhileAModalDialogIsOpen) {
    QDialog dialog;
    // Stays empty if the steps below do not run, so the comparison at the end then fails.
    std::string topicAfterClick;
    // exec() does not return until the dialog closes, so the steps are queued beforehand and run
    // once its event loop starts.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(Key("VLOR.HLP>picture", "MdNEval"));
        QWidget* window = HelpViewer::Window("picture");
        QPushButton* contents = Button("picture", "contents");
        // The click goes to the QWindow at the button's place, not to the button itself. It then
        // passes the point where Qt drops input to windows blocked by a modal dialog, which is
        // what this test is about.
        const QPoint at = contents->mapTo(window, contents->rect().center());
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        topicAfterClick = HelpViewer::Look("picture").topic;
        // Ends exec(); without it the test would wait forever.
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(topicAfterClick, "Contents");
}

TEST_F(HelpViewerTest, KeysCloseGoBackFindAndSizeTheText) {
    const std::string book = Book();
    EXPECT_TRUE(Index(book));
    FollowLink("", 1);
    ASSERT_EQ(HelpViewer::Look("").topic, "Topic A");
    QTextBrowser* page = Page("");
    QTest::keyClick(page, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(HelpViewer::Look("").topic, "Start");

    // Ctrl+F opens the find field; Enter finds the text in the page, round from the top.
    auto* find = HelpViewer::Window("")->findChild<QLineEdit*>("find");
    ASSERT_NE(find, nullptr);
    EXPECT_FALSE(find->isVisible());
    QTest::keyClick(page, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(find->isVisible());
    // The word occurs once in the page, so the second Enter has to go round from the top to find
    // it again.
    QTest::keyClicks(find, "first");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(page->textCursor().selectedText(), "first");
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(page->textCursor().selectedText(), "first");
    // Esc puts the find field away before it closes the window.
    find->setFocus();
    QTest::keyClick(find, Qt::Key_Escape);
    EXPECT_FALSE(find->isVisible());
    EXPECT_TRUE(HelpViewer::Look("").visible);

    // Ctrl++ (or Ctrl+=) and Ctrl+- change the text size within bounds.
    const auto size = [page] { return QFontInfo(page->document()->defaultFont()).pixelSize(); };
    const int start = size();
    QTest::keyClick(page, Qt::Key_Plus, Qt::ControlModifier);
    const int larger = size();
    EXPECT_GT(larger, start);
    QTest::keyClick(page, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(size(), larger);
    // Thirty presses are meant to run into the lower bound, and the thirty the other way into the
    // upper one. The text must stay at 6 pixels or more and below four times its first size.
    for (int i = 0; i < 30; ++i) QTest::keyClick(page, Qt::Key_Minus, Qt::ControlModifier);
    const int smallest = size();
    EXPECT_LT(smallest, start);
    EXPECT_GE(smallest, 6);
    for (int i = 0; i < 30; ++i) QTest::keyClick(page, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_LT(size(), 4 * start);

    // With the find field away, the same key now closes the window.
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_FALSE(HelpViewer::Look("").visible);
}

// A shown top-level window standing in for the one that asks for help.
struct Asker {
    // The place is set before the window is shown, so it opens there. It goes away with the object
    // at the end of its scope.
    explicit Asker(const QRect& place) {
        widget.setGeometry(place);
        widget.show();
    }
    QWidget widget;
};

TEST_F(HelpViewerTest, OpensBesideTheAskerOrCentredWhenThereIsNoRoom) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    enum class Where { Right, Left, Centre };
    // An asker's place and the side help should take. The first leaves the space to its right
    // free. The second is 200 wide from right - 205, so it ends 6 pixels before the edge and
    // leaves room only on its left. The third sits across the middle, which leaves too little on
    // both sides as long as the screen is not very wide.
    struct Case {
        const char* what;
        QRect asker;
        Where where;
    } cases[] = {
        {"room on the right", QRect(area.left() + 10, area.top() + 20, 200, 150), Where::Right},
        {"room on the left only", QRect(area.right() - 205, area.top() + 20, 200, 150),
         Where::Left},
        {"room on neither side", QRect(area.center().x() - 100, area.top() + 20, 200, 150),
         Where::Centre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Asker asker(c.asker);
        EXPECT_TRUE(HelpViewer::Show("VLOR.HLP", HELP_KEY,
                                     reinterpret_cast<std::uintptr_t>("VlorEval"), &asker.widget));
        // Frames are compared, title bars and borders included, as those are what would overlap or
        // stick out.
        const QRect help = HelpViewer::Window("")->frameGeometry();
        const QRect asking = asker.widget.frameGeometry();
        switch (c.where) {
        case Where::Right:
            EXPECT_GT(help.left(), asking.right());
            EXPECT_EQ(help.top(), asking.top());
            break;
        case Where::Left:
            EXPECT_LT(help.right(), asking.left());
            EXPECT_EQ(help.top(), asking.top());
            break;
        case Where::Centre:
            // Centres are whole pixels, so an odd remainder may shift the window by one.
            EXPECT_LE(std::abs(help.center().x() - area.center().x()), 1);
            EXPECT_LE(std::abs(help.center().y() - area.center().y()), 1);
            break;
        }
        EXPECT_TRUE(area.contains(help));
        // A window keeps its place between openings, so without this the next case would find help
        // where the last one left it.
        HelpViewer::CloseAll();
    }
}

// Neither a help file's size for a window nor the viewer's own may reach past the free area.
TEST_F(HelpViewerTest, AWindowNeverOutgrowsTheScreensFreeArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The first two sizes go past the screen in one direction each, the third in both, so width
    // and height are each held back on their own. The topic has a key word because the windows are
    // opened by one.
    const std::string book = Write("BIG.HLP", "@window wide 9000x200\n@window tall 300x9000\n"
                                              "@window huge 90000x90000\n"
                                              "@topic Start\n@contents\n@keys start\nText.\n");
    for (const char* window : {"wide", "tall", "huge"}) {
        SCOPED_TRACE(window);
        Asker asker(QRect(area.left() + 10, area.top() + 20, 200, 150));
        EXPECT_TRUE(Key(book + ">" + window, "start"));
        const QRect help = HelpViewer::Window(window)->frameGeometry();
        EXPECT_TRUE(area.contains(help))
            << help.x() << "," << help.y() << " " << help.width() << "x" << help.height();
        HelpViewer::CloseAll();
    }
}

TEST_F(HelpViewerTest, EveryWindowCarriesTheProgramsIcon) {
    // The icon from the picture cache is what both windows are compared with.
    const QImage icon = PictureCache::Icon(ico_Vlor)->pixmap.toImage();
    EXPECT_TRUE(Index("VLOR.HLP"));
    EXPECT_TRUE(Key("VLOR.HLP>picture", "MdNEval"));
    for (const char* window : {"", "picture"}) {
        SCOPED_TRACE(window);
        const QIcon shown = HelpViewer::Window(window)->windowIcon();
        ASSERT_FALSE(shown.isNull());
        // Asking for the icon's own size avoids scaling, and both images need the same format
        // because QImage compares that too.
        EXPECT_EQ(shown.pixmap(icon.size()).toImage().convertToFormat(icon.format()), icon);
    }
}

TEST_F(HelpViewerTest, KeepsItsSizeAndPlaceBetweenOpenings) {
    Asker asker(QRect(30, 40, 200, 150));
    const auto open = [&] { return HelpViewer::Show("VLOR.HLP", HELP_INDEX, 0, &asker.widget); };
    EXPECT_TRUE(open());
    QWidget* help = HelpViewer::Window("");
    // Moves and resizes the window as a user might, by amounts that differ from what the viewer
    // chose.
    help->setGeometry(QRect(help->pos() + QPoint(15, 25), help->size() + QSize(40, -30)));
    // Read back instead of computed, in case the window did not take exactly the size asked for.
    const QRect chosen = help->geometry();
    QTest::keyClick(Page(""), Qt::Key_Escape);
    // Esc hides the window without destroying it, so the pointer stays good for the second
    // opening.
    ASSERT_FALSE(help->isVisible());
    // With the asker elsewhere, a place worked out anew beside it would differ from the chosen
    // one.
    asker.widget.move(300, 200);
    EXPECT_TRUE(open());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->geometry(), chosen);
}

TEST_F(HelpViewerTest, FindsAnAbsolutePathAsGivenAndOthersBesideTheProgram) {
    const std::string book = Book();
    EXPECT_EQ(HelpViewer::Locate(book), book);
    EXPECT_EQ(
        HelpViewer::Locate("VLOR.HLP"),
        (fs::path(QCoreApplication::applicationDirPath().toStdString()) / "VLOR.HLP").string());
    // A file that is not there gives an empty path, also when its name is absolute.
    EXPECT_EQ(HelpViewer::Locate((dir_ / "MISSING.HLP").string()), "");
    EXPECT_EQ(HelpViewer::Locate(""), "");
}

// A file named without a folder is taken from the first folder that has it, so that a moved
// install still finds the copy in its own tree before the one the build was configured for.
TEST_F(HelpViewerTest, TakesTheFirstSearchFolderThatHoldsTheFile) {
    const fs::path program = dir_ / "tree" / "bin";
    const fs::path share = dir_ / "tree" / "share" / "vlor";
    const fs::path configured = dir_ / "configured";
    for (const fs::path& folder : {program, share, configured}) fs::create_directories(folder);
    // The order of this list is the order of the search.
    const std::vector<std::string> folders = {program.string(), share.string(),
                                              configured.string()};
    // The folders that hold a copy, and the one whose copy should be taken; an empty path means
    // that nothing is found.
    struct Case {
        std::vector<fs::path> holding;
        fs::path found;
    };
    const Case cases[] = {
        {{program, share, configured}, program},
        {{share, configured}, share},
        {{configured}, configured},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Copies left by the case before are cleared first, or a folder earlier in the list would
        // still win. Removing a file that is not there does no harm.
        for (const fs::path& folder : {program, share, configured}) fs::remove(folder / "VLOR.HLP");
        for (const fs::path& folder : c.holding) std::ofstream(folder / "VLOR.HLP") << "@title T\n";
        const std::string expected = c.found.empty() ? "" : (c.found / "VLOR.HLP").string();
        EXPECT_EQ(HelpViewer::Locate("VLOR.HLP", folders), expected) << c.holding.size();
    }
}

// The program's own folders: beside it, its tree's data folder, then the configured one.
TEST_F(HelpViewerTest, SearchesBesideTheProgramThenItsTreeThenTheConfiguredFolder) {
    const fs::path program(QCoreApplication::applicationDirPath().toStdString());
    const std::vector<std::string> folders = HelpViewer::SearchFolders();
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], program.string());
    // For a program in tree/bin this is tree/share/vlor.
    EXPECT_EQ(folders[1], (program.parent_path() / "share" / "vlor").string());
    // The last folder is fixed when the program is built, so the test cannot know it in full and
    // checks just its form.
    EXPECT_TRUE(fs::path(folders[2]).is_absolute()) << folders[2];
    EXPECT_EQ(fs::path(folders[2]).filename(), "vlor");
}

} // namespace

namespace {

// What a screen reader was last told by a help window, without moving the focus.
std::string Said(std::string_view window) {
    QObject* said = HelpViewer::Window(window)->findChild<QObject*>("announcement");
    if (said == nullptr) return "<none>";
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(said);
    return face != nullptr ? face->text(QAccessible::Name).toStdString() : "<none>";
}

// A help window is a window with a named page and find field; a link is said as the keyboard
// reaches it, and a page that comes is said by its title.
TEST_F(HelpViewerTest, AScreenReaderHearsTheWindowItsLinksAndItsPages) {
    EXPECT_TRUE(Index(Book()));
    QWidget* window = HelpViewer::Window("");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    // The window is named after the file's title, the page after its topic.
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Book");
    QAccessibleInterface* page = QAccessible::queryAccessibleInterface(Page(""));
    EXPECT_EQ(page->text(QAccessible::Name).toStdString(), "Start");
    auto* find = window->findChild<QLineEdit*>("find");
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(find)->text(QAccessible::Name).toStdString(),
              "Find in this page");

    Page("")->setFocus();
    QTest::keyClick(Page(""), Qt::Key_Tab);
    // Lets waiting events through before asking what was said of the link. The page titles further
    // down are expected at once.
    QApplication::processEvents();
    // The role comes first, then the text the link displays, not the key word it leads to.
    EXPECT_EQ(Said(""), "link the first");
    QTest::keyClick(Page(""), Qt::Key_Return);
    EXPECT_EQ(Said(""), "Topic A");
    // Going back announces the page too, just as following a link does.
    QTest::keyClick(Page(""), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Said(""), "Start");
}

} // namespace
