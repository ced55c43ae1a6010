/*
 * Drives the system menu of a shown evaluation window by keys, mouse and WM_SYSCOMMAND messages,
 * and checks the menu's entries, the commands that reach the window and the window's place on the
 * screen. The fixture appends a separator, Help and About before each test, so these stand at
 * positions 4 to 6 behind the four standard commands. An opened menu is found as the application's
 * active popup. The mouse-move tests depend on the order of press, command and release.
 */
#include "RecordingWindow.h"
#include "ResourceIds.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <vector>

namespace {

class SystemMenu : public ShownWindow<VlorEvalId> {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        // A fatal failure in the base set-up leaves only that function; without this check the
        // menu would be asked of a window that may not exist.
        if (HasFatalFailure()) return;
        HMENU menu = GetSystemMenu(dialog, false);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, ""));
        ASSERT_TRUE(AppendMenu(menu, MF_STRING, cm_Help, "Help"));
        ASSERT_TRUE(AppendMenu(menu, MF_STRING, cm_About, "About..."));
    }
    void TearDown() override {
        // Several tests leave the menu open. It is closed while its window still exists, and so
        // that the next test cannot find it as the active popup.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        ShownWindow::TearDown();
    }

    // Sends the key to the widget with the focus, as a user's key press would go. The result is
    // null if no popup opened or if the popup is not a QMenu, so callers check it first.
    QMenu* OpenWithAltSpace() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
};

TEST_F(SystemMenu, HoldsTheStandardCommandsThenTheAppendedItems) {
    QMenu* menu = OpenWithAltSpace();
    ASSERT_NE(menu, nullptr);
    std::vector<unsigned> ids;
    std::vector<bool> enabled;
    for (QAction* action : menu->actions()) {
        // The action's data holds the command id; a separator is listed as 0, which gives the one
        // 0 in the expected row.
        ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
        enabled.push_back(action->isEnabled());
    }
    EXPECT_EQ(ids, (std::vector<unsigned>{SC_RESTORE, SC_MOVE, SC_MINIMIZE, SC_CLOSE, 0, cm_Help,
                                          cm_About}));
    // Restore has nothing to do while the window is normal.
    EXPECT_FALSE(enabled[0]);
    // Index 2 is Minimise, which can be chosen while the window is normal.
    EXPECT_TRUE(enabled[2]);
    EXPECT_EQ(menu->actions()[6]->text(), QStringLiteral("About..."));
}

TEST_F(SystemMenu, AnItemComesBackAsSysCommandWithItsId) {
    QMenu* menu = OpenWithAltSpace();
    ASSERT_NE(menu, nullptr);
    // Index 5 is Help: the standard commands take 0 to 3 and the appended separator takes 4.
    menu->actions()[5]->trigger();
    QApplication::processEvents();
    ASSERT_EQ(window->handled, std::vector<unsigned>{WM_SYSCOMMAND});
    // WParam brings back the id that AppendMenu was given, here cm_Help with the value 998.
    EXPECT_EQ(window->messages[0].WParam, 998u);
}

// Restore is greyed while the window is normal, so the menu opens on the next item.
TEST_F(SystemMenu, OpensOnItsFirstItemThatCanBeChosen) {
    // Shift+F10 is the second key that opens the menu, beside Alt+Space.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_TRUE(menu->activeAction()->isEnabled());
    // Index 0 is the greyed Restore, so the choice must fall on index 1, Move.
    EXPECT_EQ(menu->activeAction(), menu->actions()[1]);
}

// In an edit field the Menu key opens the window's menu, not the field's own.
TEST_F(SystemMenu, TheMenuKeyInAnEditFieldOpensIt) {
    QWidget* field = Item(dialog, id_ebQnty);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Sends the context menu event directly, with the Keyboard reason that Qt gives for the Menu
    // key; a Mouse reason would test another way in.
    QContextMenuEvent press(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &press);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // An edit field's own menu would be a QMenu as well, so the object name has to tell the two
    // apart.
    EXPECT_EQ(menu->objectName(), QStringLiteral("SystemMenu"));
}

TEST_F(SystemMenu, RightPressOnTheSurfaceOpensIt) {
    ClickAt(dialog, QPoint(2, 2), Qt::RightButton);
    EXPECT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
}

TEST_F(SystemMenu, MinimiseAndRestoreAreCarriedOutByDefaultProcessing) {
    QWidget* widget = WidgetOf(dialog);
    SendMessage(dialog, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(widget->isMinimized());
    SendMessage(dialog, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(widget->isMinimized());
}

TEST_F(SystemMenu, CloseCommandIsACloseRequest) {
    SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    // One close command is seen twice: first as WM_SYSCOMMAND itself, then as the Cancel command,
    // id_First + id_Cancel.
    EXPECT_EQ(window->handled, (std::vector<unsigned>{WM_SYSCOMMAND, id_First + id_Cancel}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(window->handled.back(), id_First + id_Cancel);
}

TEST_F(SystemMenu, MoveFollowsTheMouseUntilTheButtonIsReleased) {
    QWidget* widget = WidgetOf(dialog);
    const QPoint before = widget->pos();
    QWindow* surface = widget->windowHandle();
    // The button must be down before the command is sent, since a move by the caption follows a
    // held button; the next test shows the command without one.
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(3, 3));
    SendMessage(dialog, WM_SYSCOMMAND, SC_MOVE_BY_CAPTION, 0);
    QTest::mouseMove(surface, QPoint(33, 23), 10);
    // The pointer went from (3, 3) to (33, 23), so the window goes 33 - 3 = 30 to the right and 23
    // - 3 = 20 down.
    EXPECT_EQ(widget->pos(), before + QPoint(30, 20));
    // Points are given in the window, which has moved along: this is the same spot on the screen.
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(3, 3), 10);
    EXPECT_EQ(widget->pos(), before + QPoint(30, 20));
    // With the button up, further pointer motion must leave the window where it was put down.
    QTest::mouseMove(surface, QPoint(23, 23));
    EXPECT_EQ(widget->pos(), before + QPoint(30, 20));
}

// A move the mouse asks for once its button is already up moves nothing: the window does not
// follow the pointer after a quick click.
TEST_F(SystemMenu, MoveAskedForAfterTheReleaseMovesNothing) {
    QWidget* widget = WidgetOf(dialog);
    const QPoint before = widget->pos();
    QWindow* surface = widget->windowHandle();
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(3, 3), 10);
    SendMessage(dialog, WM_SYSCOMMAND, SC_MOVE_BY_CAPTION, 0);
    QTest::mouseMove(surface, QPoint(33, 23), 10);
    QTest::mouseMove(surface, QPoint(53, 43), 10);
    EXPECT_EQ(widget->pos(), before);
}

// The menu's Move: the arrows move the window by steps, Enter puts it down there, Esc puts it
// back where it was; afterwards the keys work the dialog again.
TEST_F(SystemMenu, MoveFromTheKeyboardTakesTheArrowsEnterAndEsc) {
    QWidget* widget = WidgetOf(dialog);
    const QPoint before = widget->pos();
    struct Case {
        const char* what;
        std::vector<Qt::Key> keys;
        // An arrow key moves the window by 8 pixels: right twice and down once give (16, 8). For
        // Esc the offset is zero, since the step already made is taken back.
        QPoint moved;
    } cases[] = {
        {"right twice, down, Enter",
         {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return},
         QPoint(16, 8)},
        {"left, up, Enter", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Enter}, QPoint(-8, -8)},
        {"right, then Esc", {Qt::Key_Right, Qt::Key_Escape}, QPoint()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the same place, so that its offset does not add to that of the
        // case before.
        widget->move(before);
        SendMessage(dialog, WM_SYSCOMMAND, SC_MOVE, 0);
        for (Qt::Key key : c.keys) QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(widget->pos(), before + c.moved);
        // A mouse grabber left behind would mean that the move still catches the input.
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the move did not end";
        // One more arrow key after the end shows that arrows no longer move the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(widget->pos(), before + c.moved);
    }
}

TEST_F(SystemMenu, RevertRestoresTheStandardMenu) {
    // Asking with true resets the menu and gives no handle back; the three entries from SetUp go
    // with it, which leaves 7 - 3 = 4.
    EXPECT_EQ(GetSystemMenu(dialog, true), nullptr);
    QMenu* menu = OpenWithAltSpace();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 4);
}

} // namespace
