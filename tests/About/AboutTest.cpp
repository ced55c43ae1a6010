/*
 * Opens the About box over a main-window dialog and checks what it shows and the code each way of
 * closing it returns. ExecDialog comes back only when the box has ended, so the box is examined in
 * a callback that runs while it is open. The callback stores its findings in a Seen, and the tests
 * check that afterwards.
 */
#include "CaseName.h"
#include "Drive.h"
#include "QtAccess.h"
#include "ResourceIds.h"
#include "TAbout.h"
#include "TApplication.h"
#include "TDlgWindow.h"
#include "Version.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {

// Null when the widget is not a QLabel, so the results are tested before use.
QLabel* Label(HWND dialog, int id) {
    return qobject_cast<QLabel*>(WidgetOf(GetDlgItem(dialog, id)));
}

// What the box showed while it was open.
struct Seen {
    // Stays false if the callback never ran, which tells a box that did not open from one that
    // showed the wrong things.
    bool opened = false;
    std::string caption;
    std::string version;
    std::string copyright;
    bool credit = false;
    bool versionCentred = false;
    bool iconsShown = false;
    bool iconsAtTheSides = false;
    // Starts true; only the fallback in Open clears it.
    bool endedByAction = true;
};

class AboutTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* window = new TDlgWindow(nullptr, VlorEvalId);
        ASSERT_NE(Application->MakeWindow(window), nullptr);
        parent_.reset(window);
        WidgetOf(parent_->HWindow)->show();
        // Lets the window finish showing before a test opens a box over it.
        QApplication::processEvents();
    }
    void TearDown() override {
        parent_.reset();
        // Handles what closing the window left in the queue, so that it does not reach the next
        // test.
        QApplication::processEvents();
    }

    // Opens the box as the main window does, looks at it once it runs, then acts on it.
    int Open(const std::function<void(HWND)>& act, Seen& seen) {
        // 0 is neither of the codes the tests expect, 1 and 2, so a box that never ran cannot pass
        // by accident.
        int code = 0;
        const auto open = [&] {
            code =
                Application->ExecDialog(std::make_unique<TAbout>(parent_.get(), AboutTemplateName));
        };
        ActInModal(WidgetOf(parent_->HWindow), open, [&](HWND dialog) {
            QWidget* box = WidgetOf(dialog);
            seen.opened = true;
            seen.caption = box->windowTitle().toStdString();
            seen.version = Text(dialog, id_version);
            seen.copyright = Text(dialog, id_copyright);
            // The credit line has id_Static, which other rows share, so it is found by its text.
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == "A game master's aid") seen.credit = true;
            QLabel* version = Label(dialog, id_version);
            seen.versionCentred = version && (version->alignment() & Qt::AlignHCenter);
            QLabel* left = Label(dialog, id_iconspot1);
            QLabel* right = Label(dialog, id_iconspot2);
            seen.iconsShown =
                left && right && !left->pixmap().isNull() && !right->pixmap().isNull();
            // Each icon must lie clear of the version text. In the template's units that is 8 < 28
            // on the left and 28 + 84 = 112 <= 116 on the right.
            seen.iconsAtTheSides = left && right && version && left->x() < version->x() &&
                                   version->x() + version->width() <= right->x();
            act(dialog);
            // A box the action did not end is ended here, so that the test reports it.
            QPointer<QWidget> still = box;
            // The zero timer fires once control is back in the event loop, after the action had
            // its chance to end the box. The QPointer turns null if the box is deleted by then. If
            // the box is still the active modal widget, Escape ends it, so that ExecDialog returns
            // and the test fails instead of hanging.
            QTimer::singleShot(0, [&seen, still] {
                if (still && still->isVisible() && QApplication::activeModalWidget() == still) {
                    seen.endedByAction = false;
                    QTest::keyClick(still, Qt::Key_Escape);
                }
            });
        });
        return code;
    }

    std::unique_ptr<TDlgWindow> parent_;
};

TEST_F(AboutTest, ShowsTheVersionCreditAndCopyrightBetweenTwoIcons) {
    Seen seen;
    const int code = Open(
        [](HWND dialog) { QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_OK)), Qt::LeftButton); },
        seen);
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(seen.endedByAction);
    EXPECT_EQ(seen.caption, "About");
    EXPECT_EQ(seen.version, "Vlor version " VLOR_VERSION);
    EXPECT_EQ(seen.copyright, "(c) 2026 The Vlor project");
    EXPECT_TRUE(seen.credit);
    EXPECT_TRUE(seen.versionCentred);
    EXPECT_TRUE(seen.iconsShown);
    EXPECT_TRUE(seen.iconsAtTheSides);
}

// One way to end the box: the action performed on it and the code ExecDialog must then return.
struct EndCase {
    const char* name;
    std::function<void(HWND)> act;
    int code;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class AboutEnds : public AboutTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AboutEnds, WithItsCode) {
    Seen seen;
    EXPECT_EQ(Open(GetParam().act, seen), GetParam().code);
    EXPECT_TRUE(seen.opened);
    EXPECT_TRUE(seen.endedByAction);
    // The main window is as it was, and takes input again.
    QWidget* main = WidgetOf(parent_->HWindow);
    // Stops the test here, since the next check dereferences the pointer.
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Accepting the box gives 1 and dismissing it gives 2, the values of id_OK and id_Cancel. Enter
// and Escape are sent to the box itself, to show that the dialog handles them, while Space goes to
// the button.
INSTANTIATE_TEST_SUITE_P(
    Ways, AboutEnds,
    ::testing::Values(
        EndCase{"OkButton",
                [](HWND d) { QTest::mouseClick(WidgetOf(GetDlgItem(d, id_OK)), Qt::LeftButton); },
                1},
        EndCase{"Enter", [](HWND d) { QTest::keyClick(WidgetOf(d), Qt::Key_Return); }, 1},
        EndCase{"SpaceOnOk",
                [](HWND d) { QTest::keyClick(WidgetOf(GetDlgItem(d, id_OK)), Qt::Key_Space); }, 1},
        EndCase{"CloseRequest", [](HWND d) { WidgetOf(d)->close(); }, 2},
        EndCase{"SystemMenuClose", [](HWND d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2},
        EndCase{"Escape", [](HWND d) { QTest::keyClick(WidgetOf(d), Qt::Key_Escape); }, 2}),
    vlor::test::ByName());

// The two boxes are closed in different ways, so the codes differ while the texts must not.
TEST_F(AboutTest, OpeningTwiceShowsTheSameTexts) {
    const auto ok = [](HWND d) {
        QTest::mouseClick(WidgetOf(GetDlgItem(d, id_OK)), Qt::LeftButton);
    };
    Seen first;
    Seen second;
    EXPECT_EQ(Open(ok, first), 1);
    EXPECT_EQ(Open([](HWND d) { WidgetOf(d)->close(); }, second), 2);
    EXPECT_TRUE(second.opened);
    EXPECT_EQ(second.version, first.version);
    EXPECT_EQ(second.copyright, first.copyright);
    EXPECT_EQ(second.credit, first.credit);
    // Comparing the two boxes alone would also pass if both were equally wrong, so the version is
    // checked against the expected text as well.
    EXPECT_EQ(second.version, "Vlor version " VLOR_VERSION);
}

} // namespace
