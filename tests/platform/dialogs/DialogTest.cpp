/*
 * Shows the main dialog and checks it from outside: where its controls lie, which handler a click
 * or key runs, how focus moves, how texts and numbers are read back, and how the window answers
 * being moved or maximised. The fixture's window records what reaches it: handled lists the
 * handlers that ran and defaults the messages left to default processing. A control's handler
 * appears as id_First plus the control's id, a plain window message under its own number. Expected
 * places are worked out from template units through the dialog font, so they do not depend on one
 * pixel size.
 */
#include "RecordingWindow.h"

#include "CaseName.h"
#include "DialogTemplates.h"
#include "DialogUnits.h"
#include "EraLook.h"
#include "ListBox.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <ostream>

namespace {

using MainTemplate = ShownWindow<VlorEvalId>;

TEST_F(MainTemplate, BuildsEveryControlAtItsPlaceInDialogUnits) {
    const resources::DialogTemplate* t = resources::FindTemplate(VlorEvalId);
    const DialogUnits units(EraLook::DialogFont());
    QWidget* surface = WidgetOf(dialog);
    EXPECT_EQ(surface->size(), QSize(units.X(t->w), units.Y(t->h)));
    EXPECT_EQ(surface->windowTitle(), QStringLiteral("Vlor"));
    EXPECT_FALSE(surface->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(surface->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal limits fix the window's size.
    EXPECT_EQ(surface->minimumSize(), surface->maximumSize());

    int children = 0;
    // Counts only children that have a window handle; a child that is not a widget comes out of
    // the cast as null and is expected to have none.
    for (QObject* child : surface->children())
        if (HandleOf(qobject_cast<QWidget*>(child)) != nullptr) ++children;
    EXPECT_EQ(children, 22);
    for (const resources::ControlRow& row : t->controls) {
        // Two rows share id_rbGems and a lookup finds only one of them, so that id has a test of
        // its own below.
        if (row.id < 0 || row.id == id_rbGems) continue;
        QWidget* control = Item(dialog, row.id);
        ASSERT_NE(control, nullptr) << row.id;
        const QRect expected = units.Rect(row.x, row.y, row.w, row.h);
        if (row.id != id_lbItemization) {
            EXPECT_EQ(control->geometry(), expected) << row.id;
            continue;
        }
        // The list keeps to whole lines.
        auto* list = dynamic_cast<ListBox*>(control);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->geometry().topLeft(), expected.topLeft());
        EXPECT_EQ(list->width(), expected.width());
        // The height may fall short of the template by no more than one row. With rows of 16
        // pixels and room for 196, the viewport would be 192 high.
        EXPECT_LE(expected.height() - list->height(), list->RowHeight());
        EXPECT_EQ(list->viewport()->height() % list->RowHeight(), 0);
    }
}

TEST_F(MainTemplate, IdSharedByRadioAndLogoFindsTheRadio) {
    SendDlgItemMessage(dialog, id_rbGems, BM_SETCHECK, 1, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, id_rbGems, BM_GETCHECK, 0, 0), 1);
    QWidget* gems = Item(dialog, id_rbGems);
    ASSERT_NE(gems, nullptr);
    const DialogUnits units(EraLook::DialogFont());
    // This is the radio's rectangle, not the logo's, so the two messages above reached the radio
    // as well.
    EXPECT_EQ(gems->geometry(), units.Rect(71, 5, 36, 10));
}

TEST_F(MainTemplate, ClickRunsTheHandlerBoundToTheControlsId) {
    QTest::mouseClick(Item(dialog, id_Retry), Qt::LeftButton);
    ASSERT_EQ(window->handled, std::vector<unsigned>{id_First + id_Retry});
    EXPECT_EQ(window->messages[0].Message, WM_COMMAND);
    // WM_COMMAND carries the control's id in the low word and the notification in the high word; a
    // click's notification is 0, which leaves the bare id.
    EXPECT_EQ(window->messages[0].WParam, 4u);
    EXPECT_EQ(window->messages[0].Receiver, dialog);
}

TEST_F(MainTemplate, ClickOnAnUnboundButtonGetsDefaultProcessing) {
    QTest::mouseClick(Item(dialog, id_bnCopy), Qt::LeftButton);
    EXPECT_TRUE(window->handled.empty());
    // With no handler bound to the button, the message is recorded under its own number and not as
    // id_First plus an id.
    EXPECT_EQ(window->defaults, std::vector<unsigned>{WM_COMMAND});
}

TEST_F(MainTemplate, InvisibleButtonOverTheLogoStillReportsClicks) {
    QWidget* about = Item(dialog, id_About);
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    // A click on the logo's middle lands on the invisible button, as the logo lets it through.
    const DialogUnits units(EraLook::DialogFont());
    const QPoint logoCentre = units.Rect(8, 7, 48, 18).center();
    // The click is given as a point on the dialog, so what lies under that point decides who
    // receives it.
    ClickAt(dialog, logoCentre);
    EXPECT_EQ(window->handled, std::vector<unsigned>{id_First + id_About});
}

TEST_F(MainTemplate, PressOnTheBareSurfaceButNotOnAControlReachesTheWindow) {
    const DialogUnits units(EraLook::DialogFont());
    // Inside the total's frame but on none of its controls, then on the header text, then on a
    // button.
    ClickAt(dialog, QPoint(units.X(122), units.Y(6)));
    ClickAt(dialog, Item(dialog, id_tbItemHeader)->geometry().center());
    ClickAt(dialog, Item(dialog, id_Abort)->geometry().center());
    // The frame and the header text let the press through to the window as WM_LBUTTONDOWN. The
    // button keeps its press and reports a command instead, so there is no third WM_LBUTTONDOWN.
    EXPECT_EQ(window->handled,
              (std::vector<unsigned>{WM_LBUTTONDOWN, WM_LBUTTONDOWN, id_First + id_Abort}));
}

TEST_F(MainTemplate, CloseRequestGoesToTheHandlerOfControlTwo) {
    WidgetOf(dialog)->close();
    EXPECT_EQ(window->handled, std::vector<unsigned>{id_First + id_Cancel});
    // The request by itself destroys nothing; it only runs the handler, and the window lives on.
    EXPECT_NE(window->HWindow, nullptr);
}

TEST_F(MainTemplate, TabReachesTabStopsInTemplateOrderAndTheCheckedRadio) {
    // The group of radio buttons is entered at its checked button, so the order below holds only
    // with this one checked.
    SendDlgItemMessage(dialog, id_rbJewels, BM_SETCHECK, 1, 0);
    const std::vector<int> order{id_Retry,    id_Abort,  id_Help,     id_bnDice,   id_ebQnty,
                                 id_rbJewels, id_bnCopy, id_bnDelete, id_bnReplace};
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, id_Retry));
    // Runs one step beyond the last entry: with nine stops, step 9 gives index 0, so Tab must wrap
    // round to the first. Backtab then wraps the other way.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(HandleOf(QApplication::focusWidget()),
                  GetDlgItem(dialog, order[i % order.size()]))
            << "after " << i << " tabs";
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, id_bnReplace));
}

TEST_F(MainTemplate, EnterPressesTheFocusedButtonElseGenerateAndEscapeDoesNothing) {
    QWidget* quantity = Item(dialog, id_ebQnty);
    quantity->setFocus();
    // An edit field is no button, so Enter goes to id_Retry. Escape must add nothing to the
    // record, although a close request does run the handler of id_Cancel.
    QTest::keyClick(quantity, Qt::Key_Return);
    QTest::keyClick(quantity, Qt::Key_Escape);
    EXPECT_EQ(window->handled, std::vector<unsigned>{id_First + id_Retry});
    EXPECT_TRUE(WidgetOf(dialog)->isVisible());

    QWidget* quit = Item(dialog, id_Abort);
    quit->setFocus();
    // A focused button takes Enter for itself, ahead of id_Retry.
    QTest::keyClick(quit, Qt::Key_Return);
    EXPECT_EQ(window->handled, (std::vector<unsigned>{id_First + id_Retry, id_First + id_Abort}));
}

TEST_F(MainTemplate, ATextTooLongForItsStaticShowsWholeInASmallerFace) {
    QLabel* total = qobject_cast<QLabel*>(Item(dialog, id_tbTotValue));
    ASSERT_NE(total, nullptr);
    const int normal = total->font().pixelSize();
    ASSERT_TRUE(SetDlgItemText(dialog, id_tbTotValue, "4294836225 4294836225 4294836225"));
    EXPECT_LT(total->font().pixelSize(), normal);
    // Smaller is not enough: the whole text must fit the label's width in the new face.
    EXPECT_LE(total->fontMetrics().horizontalAdvance(total->text()), total->width());
    // The short text must bring back the full size, so the fit is reckoned from the normal face
    // and not from the last shrunken one.
    ASSERT_TRUE(SetDlgItemText(dialog, id_tbTotValue, "0"));
    EXPECT_EQ(total->font().pixelSize(), normal);
}

TEST_F(MainTemplate, SetBecomesGetOfTextAndNumbers) {
    EXPECT_TRUE(SetDlgItemText(dialog, id_ebQnty, " 65535 "));
    bool translated = false;
    // The blanks on both sides are skipped for the number, but they stay in the text, as the read
    // below shows.
    EXPECT_EQ(GetDlgItemInt(dialog, id_ebQnty, &translated, false), 65535u);
    EXPECT_TRUE(translated);
    char buffer[4] = "xyz";
    // A buffer of 4 takes three characters and the terminator, and the answer counts the
    // characters only. The text is cut to " 65", its leading blank included.
    EXPECT_EQ(GetDlgItemText(dialog, id_ebQnty, buffer, 4), 3);
    EXPECT_STREQ(buffer, " 65");
    EXPECT_FALSE(SetDlgItemText(dialog, 4242, "x"));
}

struct IntCase {
    const char* text;
    bool translated;
    // Expected to be 0 whenever the text does not translate, so only the flag tells "0" from a
    // failure.
    unsigned value;
};

// The library's printer puts quotes round the text, so an empty or blank one can still be seen in
// a failure.
void PrintTo(const IntCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class ItemInt : public MainTemplate, public testing::WithParamInterface<IntCase> {};

TEST_P(ItemInt, ReadsOneRunOfDigitsBetweenBlanks) {
    const IntCase& c = GetParam();
    SetDlgItemText(dialog, id_ebQnty, c.text);
    // Starts as the opposite of what is expected, so the call has to write the flag on success and
    // on failure alike.
    bool translated = !c.translated;
    EXPECT_EQ(GetDlgItemInt(dialog, id_ebQnty, &translated, false), c.value);
    EXPECT_EQ(translated, c.translated);
}

// 65535 is the largest value accepted; 65536 fails with 0 and does not wrap round. Signs, letters
// and a second run of digits make the whole text fail, so "12a" does not give 12. Leading zeros
// are plain decimal digits: "007" is 7.
INSTANTIATE_TEST_SUITE_P(Texts, ItemInt,
                         testing::Values(IntCase{"0", true, 0}, IntCase{"7", true, 7},
                                         IntCase{"  12  ", true, 12}, IntCase{"65535", true, 65535},
                                         IntCase{"65536", false, 0},
                                         IntCase{"99999999999999999999", false, 0},
                                         IntCase{"", false, 0}, IntCase{"   ", false, 0},
                                         IntCase{"-1", false, 0}, IntCase{"+1", false, 0},
                                         IntCase{"1 2", false, 0}, IntCase{"12a", false, 0},
                                         IntCase{"0x10", false, 0}, IntCase{"007", true, 7}),
                         vlor::test::ByField<&IntCase::text>());

TEST_F(MainTemplate, NumberReadsBeyondSixteenBits) {
    bool translated = false;
    SetDlgItemText(dialog, id_tbTotValue, "9223372036854775807");
    // This is 2 to the power of 63, less one, the largest number accepted here. One more fails
    // with 0 and a false flag, though an unsigned 64-bit type could hold it.
    EXPECT_EQ(GetDlgItemNumber(dialog, id_tbTotValue, &translated), 9223372036854775807ull);
    EXPECT_TRUE(translated);
    SetDlgItemText(dialog, id_tbTotValue, "9223372036854775808");
    EXPECT_EQ(GetDlgItemNumber(dialog, id_tbTotValue, &translated), 0u);
    EXPECT_FALSE(translated);
}

// Each showing keeps the window's frame on the screen's free area: moved the least distance, or
// with its top left corner at the area's where it is the larger.
TEST_F(MainTemplate, ShowingKeepsTheFrameOnTheScreensFreeArea) {
    QWidget* widget = WidgetOf(dialog);
    const QRect area = widget->screen()->availableGeometry();
    const QSize outer = widget->frameGeometry().size();
    // The cases below expect the frame to fit whole, so a screen too small for it stops the test
    // here.
    ASSERT_LT(outer.width(), area.width());
    ASSERT_LT(outer.height(), area.height());
    // Each case gives the corner asked for and the corner expected after showing. QRect's right()
    // is the last pixel inside, hence the added 1: on an area from 0 to 999 a frame 300 wide ends
    // up at 700.
    struct Case {
        const char* what;
        QPoint asked, shown;
    } cases[] = {
        {"inside stays", area.topLeft() + QPoint(96, 24), area.topLeft() + QPoint(96, 24)},
        {"off the top left corner", area.topLeft() - QPoint(50, 30), area.topLeft()},
        {"past the right edge", QPoint(area.right(), area.top() + 40),
         QPoint(area.right() + 1 - outer.width(), area.top() + 40)},
        {"past the bottom", QPoint(area.left() + 7, area.bottom() - 10),
         QPoint(area.left() + 7, area.bottom() + 1 - outer.height())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The place is corrected on showing, so each case hides the window before moving it.
        widget->hide();
        widget->move(c.asked);
        widget->show();
        QApplication::processEvents();
        EXPECT_EQ(widget->frameGeometry().topLeft(), c.shown);
    }
}

// The main window has no maximise box: asked to grow by a title bar, it keeps its size and place.
TEST_F(MainTemplate, AMaximiseFromOutsideLeavesTheWindowAsItWas) {
    QWidget* widget = WidgetOf(dialog);
    const QRect before = widget->geometry();
    for (const Qt::WindowState grown : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(grown == Qt::WindowMaximized ? "maximised" : "full screen");
        // The state is set on the window behind the widget, as a request from the desktop would
        // arrive, and not through the widget's own calls. The loop must run before the checks so
        // that the widget can react.
        widget->windowHandle()->setWindowState(grown);
        QApplication::processEvents();
        EXPECT_FALSE(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
        EXPECT_EQ(widget->geometry(), before);
    }
}

} // namespace
