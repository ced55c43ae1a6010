#include "RecordingWindow.h"

#include "CaseName.h"
#include "IconCalls.h"
#include "ResourceIds.h"
#include "StandIns.h"
#include "StringTable.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(LoadString, CopiesUpToTheLimitAndLeavesTheBufferAloneWhenMissing) {
    const std::string entry(*resources::FindString(ids_Version));
    char buffer[128];
    // The limit does not count the closing zero: with 127 the text and its zero fit the 128 bytes,
    // and with 4 four characters are written and the zero goes to buffer[4].
    EXPECT_EQ(LoadString(HInstance, ids_Version, buffer, 127), static_cast<int>(entry.size()));
    EXPECT_EQ(std::string(buffer), entry);
    EXPECT_EQ(LoadString(HInstance, ids_Version, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer), entry.substr(0, 4));
    std::strcpy(buffer, "kept");
    // No string has the number 60000. The result is 0 and the buffer keeps its text, so a caller
    // can fill in a default beforehand.
    EXPECT_EQ(LoadString(HInstance, 60000, buffer, 127), 0);
    EXPECT_STREQ(buffer, "kept");
}

TEST(LoadIcon, GivesTheProgramsIconAndNothingForUnknownNames) {
    HICON icon = LoadIcon(HInstance, "ICON_1");
    ASSERT_NE(icon, nullptr);
    // The name is matched without regard to case, and the same handle comes back for it.
    EXPECT_EQ(LoadIcon(HInstance, "icon_1"), icon);
    EXPECT_EQ(LoadIcon(HInstance, "NO_SUCH_ICON"), nullptr);
}

// Puts text on the clipboard the way the copy command does; false at the first step that fails.
bool HandOver(const std::string& text) {
    // One byte more than the text for the closing zero, by which CF_TEXT marks its end: "new"
    // takes 4 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (block == nullptr) return false;
    void* bytes = GlobalLock(block);
    if (bytes == nullptr) {
        // Until the clipboard accepts the block it belongs to this function, so each early return
        // after the allocation has to free it.
        GlobalFree(block);
        return false;
    }
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) {
        // GlobalFree reports success with a null handle, and failure by giving the handle back.
        EXPECT_EQ(GlobalFree(block), nullptr);
        return false;
    }
    // The old contents are dropped only once the clipboard is open, so a failed opening leaves the
    // earlier text in place.
    EmptyClipboard();
    // From here the clipboard owns the block, so it must not be freed any more.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    CloseClipboard();
    return true;
}

class ClipboardText : public testing::Test {
protected:
    // A known text to start from, so that a test can tell an untouched clipboard from a changed
    // one.
    void SetUp() override { QGuiApplication::clipboard()->setText(QStringLiteral("before")); }
    void TearDown() override {
        // The switches outlast a test. Resetting them here works even when an assertion stops a
        // test halfway.
        SetClipboardHeldElsewhere(false);
        FailNextGlobalAllocs(0);
    }
};

TEST_F(ClipboardText, ReachesTheSystemClipboardExactly) {
    ASSERT_TRUE(HandOver("a\tb\r\nc\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\tb\r\nc\r\n"));
}

TEST_F(ClipboardText, HeldElsewhereFailsAndKeepsTheOldText) {
    SetClipboardHeldElsewhere(true);
    EXPECT_FALSE(HandOver("new"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    SetClipboardHeldElsewhere(false);
    EXPECT_TRUE(HandOver("new"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("new"));
}

TEST_F(ClipboardText, OpensOnlyOnceAtATime) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    // A second opening is refused even though the same caller holds the clipboard; closing
    // likewise succeeds once. Opening and closing without emptying leaves the text alone.
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(ClipboardText, MemoryThatCannotBeHadFailsTheNextAllocations) {
    // The direct call uses up the first failure and the allocation in HandOver the second, so the
    // third attempt succeeds.
    FailNextGlobalAllocs(2);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 8), nullptr);
    EXPECT_FALSE(HandOver("x"));
    EXPECT_TRUE(HandOver("x"));
    // No failure is left in the counter now: it is the size, 2 to the power of 62 bytes, that
    // cannot be had.
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, std::size_t{1} << 62), nullptr);
}

TEST(GlobalMemory, LocksCountAndStaleHandlesFail) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(block, nullptr);
    void* first = GlobalLock(block);
    EXPECT_EQ(GlobalLock(block), first);
    // Two locks need two unlocks. The first returns true because one lock remains, the second
    // false because the count has reached 0.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
    // After the free the handle is stale: locking gives null, and a second free signals failure by
    // returning the handle.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block);
}

TEST(MessageBeep, IsCounted) {
    // The counter runs on through the whole program, so the test compares with its value from
    // before.
    const int before = BeepCount();
    MessageBeep(0);
    EXPECT_EQ(BeepCount(), before + 1);
}

// An application whose main window is whatever the test says.
class TestApplication : public TApplication {
public:
    TestApplication(std::function<TWindowsObject*()> make)
        : TApplication("tests", argc_, nullptr), make_(std::move(make)) {}
    // The window is made when the application asks for it, not when the test builds the
    // application.
    void InitMainWindow() override { MainWindow = make_(); }

private:
    // Static, because the base class constructor takes it before any ordinary member of this class
    // is initialised.
    static inline int argc_ = 0;
    std::function<TWindowsObject*()> make_;
};

// Answers each error box in turn and records its text.
struct ErrorBoxes {
    // The timer fires inside the box's own event loop while Run is blocked, so the object must be
    // created before Run is called.
    explicit ErrorBoxes(std::vector<QMessageBox::StandardButton> answers) : answers_(answers) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    void Answer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Most ticks may find no box open; they do nothing and leave the next answer for a later
        // tick.
        if (box == nullptr || next_ >= answers_.size()) return;
        texts.push_back(box->text().toStdString());
        titles.push_back(box->windowTitle().toStdString());
        critical.push_back(box->icon() == QMessageBox::Critical);
        // The index moves on before the click is carried out, so a box that opens as a result gets
        // the next answer.
        box->button(answers_[next_++])->click();
    }
    std::vector<std::string> texts;
    std::vector<std::string> titles;
    std::vector<bool> critical;

private:
    std::vector<QMessageBox::StandardButton> answers_;
    std::size_t next_ = 0;
    QTimer timer_;
};

struct ErrorCase {
    const char* name;
    // Zero asks for a window whose template does not exist; another value is set on a window with
    // a valid template.
    int status;
    std::vector<QMessageBox::StandardButton> answers;
    int exitCode;
    std::vector<std::string> texts;
};

void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class MainWindowFailure : public testing::TestWithParam<ErrorCase> {};

TEST_P(MainWindowFailure, IsReportedInTheErrorBox) {
    const ErrorCase& c = GetParam();
    // Both kinds of failure come from here: template 4711 cannot be created, while a status set on
    // the window reports an error known beforehand.
    TestApplication app([&c]() -> TWindowsObject* {
        auto* window = new TDlgWindow(nullptr, c.status == 0 ? 4711 : VlorEvalId);
        window->Status = c.status;
        return window;
    });
    ErrorBoxes boxes(c.answers);
    EXPECT_EQ(app.Run(), c.exitCode);
    EXPECT_EQ(boxes.texts, c.texts);
    for (const std::string& title : boxes.titles) EXPECT_EQ(title, "Application Error");
    for (bool stop : boxes.critical) EXPECT_TRUE(stop);
    // A window that failed must not stay behind as the main window after Run.
    EXPECT_EQ(app.MainWindow, nullptr);
}

// No ends the run with the code in the box; Yes goes on. Without a template, Yes at -1 leads to a
// second box with -5: No there returns -5, and another Yes ends the run with 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, MainWindowFailure,
    testing::Values(
        ErrorCase{"NoTemplateNo", 0, {QMessageBox::No}, -1, {"Error code = -1. Continue?"}},
        ErrorCase{"NoTemplateYesNo",
                  0,
                  {QMessageBox::Yes, QMessageBox::No},
                  -5,
                  {"Error code = -1. Continue?", "Error code = -5. Continue?"}},
        ErrorCase{"NoTemplateYesYes",
                  0,
                  {QMessageBox::Yes, QMessageBox::Yes},
                  0,
                  {"Error code = -1. Continue?", "Error code = -5. Continue?"}},
        ErrorCase{"OutOfMemoryNo",
                  em_OutOfMemory,
                  {QMessageBox::No},
                  -2,
                  {"Error code = -2. Continue?"}}),
    vlor::test::ByName());

TEST(Run, ShowsTheMainWindowAndReturnsZeroOnceItCloses) {
    bool shown = false;
    TestApplication app([] { return new TDlgWindow(nullptr, VlorEvalId); });
    // A zero timer runs once the event loop turns. It has to be set before Run, which returns only
    // after the window has closed.
    QTimer::singleShot(0, [&] {
        HWND main = Application->MainWindow->HWindow;
        shown = WidgetOf(main)->isVisible();
        SendMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(app.MainWindow, nullptr);
}

TEST(Run, GivesTheMainWindowItsClassIcon) {
    class IconWindow : public TDlgWindow {
    public:
        using TDlgWindow::TDlgWindow;
        // A class name of its own keeps the window class with the icon apart from that of
        // TDlgWindow.
        const char* GetClassName() override { return "icon_test_class"; }
        void GetWindowClass(TWndClass& c) override {
            // The base fills in the whole class first; in the other order it could overwrite the
            // icon.
            TDlgWindow::GetWindowClass(c);
            c.hIcon = LoadIcon(HInstance, "ICON_1");
        }
    };
    bool hasIcon = false;
    TestApplication app([] { return new IconWindow(nullptr, VlorEvalId); });
    QTimer::singleShot(0, [&] {
        HWND main = Application->MainWindow->HWindow;
        // The icon is read while the window lives, since Run returns only after it is gone.
        hasIcon = !WidgetOf(main)->windowIcon().isNull();
        Application->MainWindow->CloseWindow();
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(hasIcon);
}

// A start that fails ends its process, so it is tried in a child and judged by the exit code and
// the error output.
TEST(StartUp, WithoutADisplayEndsWithOneLineAndCode255) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Naming xcb outright keeps a platform set in the surrounding environment, such as offscreen,
    // from letting the start succeed.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--open-window-system")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 255);
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
    // One line break means one line: a message from the toolkit beside the program's own would
    // raise the count.
    EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("cannot open a display"))) << errors.toStdString();
    // What was tried, and what works without a desktop.
    for (const char* word : {" DISPLAY ", " WAYLAND_DISPLAY ", " vlor-roll "})
        EXPECT_TRUE(errors.contains(QLatin1String(word))) << word << ": " << errors.toStdString();
    // Guards against a sentence built around an empty display name.
    EXPECT_FALSE(errors.contains(QStringLiteral("display ."))) << errors.toStdString();
}

} // namespace
