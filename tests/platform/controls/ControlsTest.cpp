/*
 * Shows real dialogs made from their templates and checks what the controls display, how they take
 * the focus and how they answer messages. A control is reached either by its handle, through the
 * Windows-style calls, or as the Qt widget behind it, through Item and WidgetOf. Changes of focus
 * and geometry may wait for Qt's event loop, so the tests that depend on them process events
 * before they look.
 */
#include "RecordingWindow.h"

#include "BorButton.h"
#include "CaseName.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <ostream>
#include <string>

namespace {

struct NameCase {
    int templateNumber;
    int id;
    const char* name;
    const char* tip;
};

void PrintTo(const NameCase& c, std::ostream* out) {
    *out << "template " << c.templateNumber << ", control " << c.id << ": " << c.name;
}

class ButtonNames : public testing::TestWithParam<NameCase> {};

// A glyph button is named by the word it shows and what it does, a picture button by what it
// does; the tooltip adds the keys that press it.
TEST_P(ButtonNames, SayWhatTheButtonDoes) {
    const NameCase& c = GetParam();
    auto window = Shown(std::make_unique<RecordingWindow>(c.templateNumber));
    QWidget* button = Item(window->HWindow, c.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip().toStdString(), c.tip);
    EXPECT_EQ(button->accessibleName().toStdString(), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    ByTemplateAndId, ButtonNames,
    testing::Values(NameCase{VlorEvalId, id_Retry, "Retry: generate", "Retry: generate (Enter)"},
                    NameCase{id_MdNEval, id_Retry, "Retry: roll", "Retry: roll (Ctrl+R)"},
                    NameCase{VlorEvalId, id_Abort, "Abort: quit", "Abort: quit (Ctrl+Q)"},
                    NameCase{VlorEvalId, id_Help, "Help", "Help (F1)"},
                    NameCase{id_MdNEval, id_Help, "Help", "Help (F1)"},
                    NameCase{VlorEvalId, id_bnDice, "Roll dice", "Roll dice (Ctrl+D)"},
                    NameCase{VlorEvalId, id_bnCopy, "Copy", "Copy (Ctrl+C)"},
                    NameCase{VlorEvalId, id_bnDelete, "Delete", "Delete (Delete)"},
                    NameCase{VlorEvalId, id_bnReplace, "Replace", "Replace (Ctrl+R)"},
                    NameCase{VlorEvalId, id_About, "About Vlor", "About Vlor"},
                    NameCase{id_MdNEval, id_OK, "OK", "OK"},
                    NameCase{id_MdNEval, id_Cancel, "Cancel", "Cancel"}),
    [](const auto& instance) {
        const NameCase& c = instance.param;
        // GoogleTest needs a different name for each case. "Help" occurs in both dialogs, so the
        // dialog's name goes in front.
        std::string words = c.templateNumber == VlorEvalId ? "MainWindow_" : "DiceDialog_";
        words += vlor::test::CaseName(c.name);
        return words;
    });

TEST(Controls, LogoIsAPictureThatTakesNeitherFocusNorPresses) {
    auto window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    BorButton* logo = nullptr;
    for (QObject* child : WidgetOf(window->HWindow)->children()) {
        // The children are of several kinds; the cast gives null for those that are not a
        // BorButton.
        auto* button = dynamic_cast<BorButton*>(child);
        if (button != nullptr && button->id == id_rbGems) logo = button;
    }
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->ButtonKind(), BorButton::Kind::Picture);
    EXPECT_EQ(logo->focusPolicy(), Qt::NoFocus);
    // With this attribute Qt passes presses on the logo to the widget beneath it.
    EXPECT_TRUE(logo->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(dynamic_cast<BorButton*>(Item(window->HWindow, id_About))->ButtonKind(),
              BorButton::Kind::Invisible);
}

TEST(Controls, TextMessagesReadAndReplaceAControlsText) {
    auto window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    HWND total = GetDlgItem(window->HWindow, id_tbTotValue);
    EXPECT_EQ(SendMessage(total, WM_GETTEXTLENGTH, 0, 0), 1);
    SendMessage(total, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("      27.3"));
    char buffer[8];
    // The text has ten characters, but the buffer of eight takes seven and the closing zero. The
    // returned count leaves the zero out.
    EXPECT_EQ(SendMessage(total, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 7);
    EXPECT_STREQ(buffer, "      2");
    // Sent to the dialog itself, the message counts the characters of the dialog's own text.
    EXPECT_EQ(SendMessage(window->HWindow, WM_GETTEXTLENGTH, 0, 0), 4);
}

TEST(Controls, EditFieldsFollowTheirAlignmentStyle) {
    auto window = Shown(std::make_unique<RecordingWindow>(id_MdNEval));
    for (int id : {id_eb_nsides, id_eb_mdice}) {
        auto* field = qobject_cast<QLineEdit*>(Item(window->HWindow, id));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->alignment() & Qt::AlignRight);
        EXPECT_TRUE(field->hasFrame());
    }
}

TEST(Geometry, MoveWindowPlacesTheFrameThatGetWindowRectReports) {
    auto window = Shown(std::make_unique<RecordingWindow>(id_MdNEval));
    RECT before;
    ASSERT_TRUE(GetWindowRect(window->HWindow, &before));
    // GetWindowRect gives edges while MoveWindow takes a size. The size is passed back unchanged,
    // so just the position should differ afterwards.
    const int w = before.right - before.left;
    const int h = before.bottom - before.top;
    ASSERT_TRUE(MoveWindow(window->HWindow, 40, 30, w, h, true));
    QApplication::processEvents();
    RECT after;
    ASSERT_TRUE(GetWindowRect(window->HWindow, &after));
    EXPECT_EQ(after.left, 40);
    EXPECT_EQ(after.top, 30);
    EXPECT_EQ(after.right - after.left, w);
    EXPECT_EQ(after.bottom - after.top, h);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 18);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
    EXPECT_FALSE(GetWindowRect(nullptr, &after));
}

TEST(Geometry, DestroyedWindowsAnswerNothing) {
    auto window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    // Both handles are taken while the window lives, because closing it sets HWindow to null. The
    // calls below then use them as stale handles, which have to give null or 0.
    HWND dialog = window->HWindow;
    HWND list = GetDlgItem(dialog, id_lbItemization);
    window->CloseWindow();
    EXPECT_EQ(window->HWindow, nullptr);
    EXPECT_EQ(GetDlgItem(dialog, id_lbItemization), nullptr);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(WidgetOf(dialog), nullptr);
    QApplication::processEvents();
}

} // namespace

namespace {

// How many pixels of a button change when it takes the focus.
int FocusMarkPixels(QWidget* button, QWidget* elsewhere) {
    // The focus is first moved away, so that the plain picture is drawn without it even if the
    // button had it before.
    elsewhere->setFocus();
    QApplication::processEvents();
    const QImage plain = button->grab().toImage();
    button->setFocus();
    QApplication::processEvents();
    const QImage focused = button->grab().toImage();
    int changed = 0;
    // Only the part common to both pictures is compared, which keeps each pixel access in range.
    for (int y = 0; y < plain.height() && y < focused.height(); ++y)
        for (int x = 0; x < plain.width() && x < focused.width(); ++x)
            if (plain.pixel(x, y) != focused.pixel(x, y)) ++changed;
    return changed;
}

// A picture button shows the focus as plainly as a button with a word: the picture covers
// most of the button, so a dotted frame alone is not seen.
TEST(Controls, PictureButtonsMarkTheFocusAsPlainlyAsWordButtons) {
    auto window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    QWidget* elsewhere = Item(window->HWindow, id_ebQnty);
    // The word button sets the measure: each picture button has to change at least as many pixels.
    const int word = FocusMarkPixels(Item(window->HWindow, id_Retry), elsewhere);
    // If the word button showed no mark, the comparison below would pass for any picture button.
    ASSERT_GT(word, 0);
    for (int id : {id_bnDelete, id_bnReplace, id_bnCopy})
        EXPECT_GE(FocusMarkPixels(Item(window->HWindow, id), elsewhere), word) << id;
}

// What a button does can be learnt from the keyboard: its description says it, and its tooltip
// shows when the focus comes to it.
TEST(Controls, ButtonsTellTheirPurposeWithoutAMouse) {
    auto window = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    QWidget* replace = Item(window->HWindow, id_bnReplace);
    // Qt keeps and owns the interface, so the test does not delete it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(replace);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description).toStdString(), "Replace (Ctrl+R)");
    QWidget* before = Item(window->HWindow, id_bnDelete);
    // Only the starting point is set by code. The Tab key makes the move to Replace, which gives
    // the focus a keyboard reason that setFocus() without an argument does not.
    before->setFocus();
    QApplication::processEvents();
    // Replace comes after Delete in the tab order.
    QTest::keyClick(before, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(replace->hasFocus());
    // Waits up to three seconds in steps of 50 ms and stops as soon as a tooltip shows. qWait runs
    // the event loop, without which the tooltip's timer could not fire.
    for (int waited = 0; waited < 3000 && !QToolTip::isVisible(); waited += 50) QTest::qWait(50);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Replace (Ctrl+R)");
    // The tooltip belongs to the whole application, so it is hidden before another test looks for
    // one.
    QToolTip::hideText();
}

} // namespace
