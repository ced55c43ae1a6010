#include "RecordingWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

namespace {

// The dice template's ten sides buttons, 601 to 610, form one group of automatic radio buttons.
class SidesGroup : public testing::Test {
protected:
    void SetUp() override {
        window = Shown(std::make_unique<RecordingWindow>(202));
        dialog = window->HWindow;
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        window.reset();
        QApplication::processEvents();
    }

    std::vector<int> Checked() {
        std::vector<int> ids;
        for (int id = 601; id <= 610; ++id)
            if (SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) != 0) ids.push_back(id);
        return ids;
    }

    std::unique_ptr<RecordingWindow> window;
    HWND dialog = nullptr;
};

TEST_F(SidesGroup, SetCheckNeverClearsTheOthers) {
    SendMessage(GetDlgItem(dialog, 601), BM_SETCHECK, 1, 0);
    SendMessage(GetDlgItem(dialog, 604), BM_SETCHECK, 1, 0);
    EXPECT_EQ(Checked(), (std::vector<int>{601, 604}));
    SendMessage(GetDlgItem(dialog, 601), BM_SETCHECK, 0, 0);
    EXPECT_EQ(Checked(), (std::vector<int>{604}));
}

TEST_F(SidesGroup, ClickChecksTheButtonAndClearsTheRestOfItsGroupOnly) {
    SendDlgItemMessage(dialog, 601, BM_SETCHECK, 1, 0);
    SendDlgItemMessage(dialog, 609, BM_SETCHECK, 1, 0);
    QTest::mouseClick(Item(dialog, 603), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<int>{603}));
    // A second click leaves it checked.
    QTest::mouseClick(Item(dialog, 603), Qt::LeftButton);
    EXPECT_EQ(Checked(), (std::vector<int>{603}));
}

TEST_F(SidesGroup, ArrowKeysMoveThroughTheGroupCheckingAsTheyGo) {
    SendDlgItemMessage(dialog, 610, BM_SETCHECK, 1, 0);
    Item(dialog, 610)->setFocus();
    QTest::keyClick(Item(dialog, 610), Qt::Key_Down);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, 601));
    EXPECT_EQ(Checked(), (std::vector<int>{601}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, 609));
    EXPECT_EQ(Checked(), (std::vector<int>{609}));
}

TEST_F(SidesGroup, TabReachesTheGroupAtItsCheckedButton) {
    SendDlgItemMessage(dialog, 606, BM_SETCHECK, 1, 0);
    Item(dialog, 4)->setFocus();
    QTest::keyClick(Item(dialog, 4), Qt::Key_Tab);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, 606));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, 611));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(HandleOf(QApplication::focusWidget()), GetDlgItem(dialog, 606));
}

TEST_F(SidesGroup, SpacePressesTheFocusedButton) {
    Item(dialog, 4)->setFocus();
    QTest::keyClick(Item(dialog, 4), Qt::Key_Space);
    EXPECT_EQ(window->handled, std::vector<unsigned>{id_First + 4});
}

TEST_F(SidesGroup, HasNoCaptionAndNoSystemMenu) {
    EXPECT_TRUE(WidgetOf(dialog)->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(GetSystemMenu(dialog, false), nullptr);
}

} // namespace
