/*
 * Runs dialogs modally through Application->ExecDialog and checks the code returned, the moment of
 * set-up and the disposal of the object. ExecDialog blocks until the dialog ends, so tests that
 * need a live window hand RunModal a function that acts on it and brings it to an end.
 * WatchedDialog reports through its fields while it lives and through an outside flag once it is
 * destroyed. Code 1 stands for OK and 2 for Cancel, which is also the answer when a dialog cannot
 * start.
 */
#include "RecordingWindow.h"

#include "CaseName.h"
#include "DialogUnits.h"
#include "EraLook.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <utility>

namespace {

// A dialog that tells when it is disposed of and what it saw at set-up.
class WatchedDialog : public TDialog {
public:
    // The flag is written by the destructor, so it must outlive the dialog; the tests keep it in a
    // local declared before the dialog.
    WatchedDialog(TWindowsObject* parent, const char* name, bool* disposed)
        : TDialog(parent, name), disposed_(disposed) {}
    WatchedDialog(TWindowsObject* parent, int number, bool* disposed)
        : TDialog(parent, number), disposed_(disposed) {}
    ~WatchedDialog() override { *disposed_ = true; }

    void SetupWindow() override {
        // The base set-up runs first, so that what is read and ended below is a dialog already set
        // up.
        TDialog::SetupWindow();
        ++setups;
        shownAtSetup = WidgetOf(HWindow)->isVisible();
        if (endAtSetup != 0) EndDlg(endAtSetup);
    }

    int setups = 0;
    // Starts as true, so that it can turn false only if set-up really ran with the window still
    // hidden.
    bool shownAtSetup = true;
    // Zero means that set-up does not end the dialog; another value is passed to EndDlg as the
    // result.
    int endAtSetup = 0;

private:
    bool* disposed_;
};

// Runs the dialog modally; once its window is up, drive gets its handle.
int RunModal(std::unique_ptr<TDialog> dialog, std::function<void(HWND)> drive) {
    // The lambda writes the result from inside the blocking call. If nothing ran it stays 0, which
    // no test here expects, so the caller's check fails too.
    int result = 0;
    const bool ran = ActInModal(
        nullptr, [&] { result = Application->ExecDialog(std::move(dialog)); }, drive);
    EXPECT_TRUE(ran) << "no dialog ran";
    return result;
}

struct EndCase {
    const char* name;
    std::function<void(HWND)> action;
    int result;
};

// GoogleTest finds this function by its name and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class AboutEnds : public testing::TestWithParam<EndCase> {};

TEST_P(AboutEnds, WithTheCodeOfTheWayOut) {
    bool disposed = false;
    auto about = std::make_unique<WatchedDialog>(nullptr, AboutTemplateName, &disposed);
    EXPECT_EQ(RunModal(std::move(about), GetParam().action), GetParam().result);
    // The object was moved into ExecDialog, so the flag shows that the call itself disposed of it
    // before returning.
    EXPECT_TRUE(disposed);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutEnds,
    testing::Values(
        EndCase{"OkButton", [](HWND d) { QTest::mouseClick(Item(d, id_OK), Qt::LeftButton); }, 1},
        EndCase{"Enter", [](HWND d) { QTest::keyClick(Item(d, id_OK), Qt::Key_Return); }, 1},
        EndCase{"Escape", [](HWND d) { QTest::keyClick(Item(d, id_OK), Qt::Key_Escape); }, 2},
        EndCase{"AltF4",
                [](HWND d) { QTest::keyClick(Item(d, id_OK), Qt::Key_F4, Qt::AltModifier); }, 2},
        EndCase{"WindowClose", [](HWND d) { WidgetOf(d)->close(); }, 2},
        EndCase{"SystemClose", [](HWND d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2}),
    vlor::test::ByName());

TEST(ExecDialog, UnknownTemplateYieldsCancelAndDisposesOfTheObject) {
    bool disposed = false;
    // No template has the number 4711, so the dialog fails to come up and the call returns without
    // a driver.
    EXPECT_EQ(Application->ExecDialog(std::make_unique<WatchedDialog>(nullptr, 4711, &disposed)),
              2);
    EXPECT_TRUE(disposed);
    // The first dialog has already set the flag; without the reset the next check would hold by
    // itself.
    disposed = false;
    auto failed = std::make_unique<WatchedDialog>(nullptr, AboutTemplateName, &disposed);
    // This template exists, so it is the status set beforehand that makes the call give up with 2.
    failed->Status = em_OutOfMemory;
    EXPECT_EQ(Application->ExecDialog(std::move(failed)), 2);
    EXPECT_TRUE(disposed);
    EXPECT_EQ(Application->ExecDialog(nullptr), 2);
}

TEST(ExecDialog, SetupRunsOnceBeforeTheWindowShows) {
    bool disposed = false;
    auto about = std::make_unique<WatchedDialog>(nullptr, AboutTemplateName, &disposed);
    int setups = 0;
    bool shown = true;
    RunModal(std::move(about), [&](HWND d) {
        // The values are copied out while the dialog is open, because the object is gone once
        // RunModal returns.
        auto* dialog = static_cast<WatchedDialog*>(ObjectOf(d));
        setups = dialog->setups;
        shown = dialog->shownAtSetup;
        dialog->EndDlg(1);
    });
    EXPECT_EQ(setups, 1);
    EXPECT_FALSE(shown);
}

TEST(ExecDialog, DialogEndedDuringSetupReturnsAtOnce) {
    bool disposed = false;
    auto about = std::make_unique<WatchedDialog>(nullptr, AboutTemplateName, &disposed);
    // The dialog ends itself within SetupWindow, so ExecDialog is called directly and no driver is
    // needed to end it.
    about->endAtSetup = 1;
    EXPECT_EQ(Application->ExecDialog(std::move(about)), 1);
    EXPECT_TRUE(disposed);
}

TEST(ExecDialog, AboutBoxStandsAtItsPlaceOverTheParentsClientArea) {
    auto main = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    bool disposed = false;
    QPoint at;
    QString title;
    bool modalFrame = false;
    RunModal(std::make_unique<WatchedDialog>(main.get(), AboutTemplateName, &disposed),
             [&](HWND d) {
                 // The window's place, title and flags have to be read before WM_CLOSE, which ends
                 // the dialog.
                 at = WidgetOf(d)->pos();
                 title = WidgetOf(d)->windowTitle();
                 modalFrame = WidgetOf(d)->windowFlags() & Qt::WindowCloseButtonHint;
                 SendMessage(d, WM_CLOSE, 0, 0);
             });
    // The template's place, 20 by 20, is in dialog units, which depend on the dialog font. It is
    // converted to pixels and then counted from the parent's client corner, not from the screen's.
    const DialogUnits units(EraLook::DialogFont());
    EXPECT_EQ(at, WidgetOf(main->HWindow)->mapToGlobal(QPoint(units.X(20), units.Y(20))));
    EXPECT_EQ(title, QStringLiteral("About"));
    EXPECT_TRUE(modalFrame);
}

TEST(ExecDialog, DiceTemplateEnterIsOkAndEscapeIsCancel) {
    bool disposed = false;
    // The key goes to the edit field, not to a button, so Enter has to fall to the default button,
    // OK.
    EXPECT_EQ(RunModal(std::make_unique<WatchedDialog>(nullptr, id_MdNEval, &disposed),
                       [](HWND d) { QTest::keyClick(Item(d, id_eb_mdice), Qt::Key_Enter); }),
              1);
    EXPECT_EQ(RunModal(std::make_unique<WatchedDialog>(nullptr, id_MdNEval, &disposed),
                       [](HWND d) { QTest::keyClick(Item(d, id_eb_mdice), Qt::Key_Escape); }),
              2);
    // Enter presses the button that has the focus.
    EXPECT_EQ(RunModal(std::make_unique<WatchedDialog>(nullptr, id_MdNEval, &disposed),
                       [](HWND d) {
                           Item(d, id_Cancel)->setFocus();
                           QTest::keyClick(Item(d, id_Cancel), Qt::Key_Return);
                       }),
              2);
}

} // namespace
