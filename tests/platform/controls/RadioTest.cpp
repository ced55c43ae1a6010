/*
 * Checks a dialog's radio buttons through the two ways of changing them. BM_SETCHECK changes just
 * the button it is sent to, while clicks and arrow keys keep a single button of the group checked.
 * Tests often set a starting state by message, act through the mouse or keyboard, and then compare
 * the checked ids or the widget in focus. The last two cover a push button pressed by Space and
 * the dialog's missing caption.
 */
#include "RecordingWindow.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

namespace {

// The dice template's ten sides buttons, 601 to 610, form one group of automatic radio buttons.
class SidesGroup : public ShownWindow<id_MdNEval> {
protected:
    // Walks the ids as one unbroken run, so the group's ids must stay consecutive. The result is
    // in ascending order of id.
    std::vector<int> Checked() {
        std::vector<int> ids;
        for (int id = id_rb_d2; id <= id_rb_dxxx; ++id)
            if (SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) != 0) ids.push_back(id);
        return ids;
    }
};

TEST_F(SidesGroup, SetCheckNeverClearsTheOthers) {
    SendMessage(GetDlgItem(dialog, id_rb_d2), BM_SETCHECK, 1, 0);
    SendMessage(GetDlgItem(dialog, id_rb_d8), BM_SETCHECK, 1, 0);
    EXPECT_EQ(Checked(), (std::vector<int>{id_rb_d2, id_rb_d8}));
    SendMessage(GetDlgItem(dialog, id_rb_d2), BM_SETCHECK, 0, 0);
    EXPECT_EQ(Checked(), (std::vector<int>{id_rb_d8}));
}

TEST_F(SidesGroup, ClickChecksTheButtonAndClearsTheRestOfItsGroupOnly) {
    // Two checked buttons at once is a state only messages can set up; the click has to clear
    // both, not just the last one set.
    SendDlgItemMessage(dialog, id_rb_d2, BM_SETCHECK, 1, 0);
    SendDlgItemMessage(dialog, id_rb_d100, BM_SETCHECK, 1, 0);
    QTest::mouseClick(Item(dialog, id_rb_d6), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<int>{id_rb_d6}));
    // A second click leaves it checked.
    QTest::mouseClick(Item(dialog, id_rb_d6), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<int>{id_rb_d6}));
}

TEST_F(SidesGroup, ArrowKeysMoveThroughTheGroupCheckingAsTheyGo) {
    // Starts on the last button, so Down must wrap round to the first. The first Up wraps back to
    // the last, and the second reaches d100, the one before it.
    SendDlgItemMessage(dialog, id_rb_dxxx, BM_SETCHECK, 1, 0);
    Item(dialog, id_rb_dxxx)->setFocus();
    QTest::keyClick(Item(dialog, id_rb_dxxx), Qt::Key_Down);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, id_rb_d2));
    EXPECT_EQ(Checked(), (std::vector<int>{id_rb_d2}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, id_rb_d100));
    EXPECT_EQ(Checked(), (std::vector<int>{id_rb_d100}));
}

TEST_F(SidesGroup, TabReachesTheGroupAtItsCheckedButton) {
    SendDlgItemMessage(dialog, id_rb_d12, BM_SETCHECK, 1, 0);
    // The group is a single stop for Tab: from outside it lands on the checked button, not the
    // first, and the next Tab leaves the group altogether. Backtab comes in at the same button.
    Item(dialog, id_Retry)->setFocus();
    QTest::keyClick(Item(dialog, id_Retry), Qt::Key_Tab);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, id_rb_d12));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, id_eb_nsides));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, id_rb_d12));
}

TEST_F(SidesGroup, SpacePressesTheFocusedButton) {
    Item(dialog, id_Retry)->setFocus();
    QTest::keyClick(Item(dialog, id_Retry), Qt::Key_Space);
    // The button's handler is recorded as id_First plus its id, and comparing the whole vector
    // shows that it ran once only.
    EXPECT_EQ(window->handled, std::vector<unsigned>{id_First + id_Retry});
}

TEST_F(SidesGroup, HasNoCaptionAndNoSystemMenu) {
    EXPECT_TRUE(WidgetOf(dialog)->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(GetSystemMenu(dialog, false), nullptr);
}

} // namespace
