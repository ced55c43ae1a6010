/*
 * Drives a live main window through its widgets and checks how it starts, how focus moves, how it
 * drags, how its help, about and dice windows open, and how it closes. Most tests use the
 * MainWindowTest fixture: they act through Click, TypeQuantity or posted Qt events, call Settle()
 * where the outcome needs it, then read the controls or the window object. Modal dialogs go
 * through WithModal, which takes one callback that opens the dialog and one that acts on it and
 * ends it. Parameterised suites run one body over several routes to the same result. The last two
 * tests build their own TVlorApplication and need no fixture.
 */
#include "MainWindowTest.h"

#include "CaseName.h"
#include "HelpViewer.h"
#include "ListBox.h"
#include "QtAccess.h"
#include "ResourceIds.h"
#include "StringTable.h"
#include "SystemMenu.h"
#include "TVlorApplication.h"
#include "WindowHandle.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The result of FindString is dereferenced untested, so the id must be one that the string table
// holds.
std::string StringEntry(unsigned id) { return std::string(*resources::FindString(id)); }

} // namespace

TEST_F(MainWindowTest, StartsWithGemsCheckedAndEverythingEmpty) {
    EXPECT_NE(SendDlgItemMessage(Window(), id_rbGems, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(Window(), id_rbJewels, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(Text(id_tbItemHeader), StringEntry(ids_GemHeader));
    EXPECT_EQ(Text(id_ebQnty), "");
    EXPECT_EQ(Text(id_tbTotValue), "0");
    EXPECT_TRUE(Lines().empty());
    // The cast gives null when the control is some other kind of widget; the assertion then stops
    // the test before the pointer is used below.
    const auto* list = dynamic_cast<ListBox*>(Control(id_lbItemization));
    ASSERT_NE(list, nullptr);
    // Compares the number of tab stops and their order only, so positions that differ from those
    // in tabs still pass.
    EXPECT_EQ(list->TabStops().size(), tabs.size());
    EXPECT_TRUE(std::is_sorted(list->TabStops().begin(), list->TabStops().end()));
    EXPECT_STREQ(window->HelpFileName, "VLOR.HLP");
    EXPECT_STREQ(window->GetClassName(), "bordlg_vlor");
    EXPECT_FALSE(WidgetOf(Window())->windowIcon().isNull());

    // Radios and quantity are compared with a default-constructed record, so the test follows a
    // change of those defaults. The total is pinned to 0 instead.
    const MdNRec fresh;
    EXPECT_EQ(window->MdnData.radios, fresh.radios);
    EXPECT_EQ(window->MdnData.quantity, fresh.quantity);
    EXPECT_EQ(window->MdnData.totalval, 0);
}

// Task bars ask for large icons; the window offers them once it has painted, and its frame's
// sizes from the start.
TEST_F(MainWindowTest, OffersItsLargerIconSizesOnceItHasPainted) {
    // repaint() paints at once instead of queueing an update, so the window has painted before the
    // icon is examined.
    QWidget* widget = WidgetOf(Window());
    widget->repaint();
    Settle();
    // The largest width is sought because the sizes may come in any order. An icon with no sizes
    // leaves 0 and fails the check for 256.
    int largest = 0;
    for (const QSize& size : widget->windowIcon().availableSizes())
        largest = std::max(largest, size.width());
    EXPECT_EQ(largest, 256);
    EXPECT_FALSE(widget->windowIcon().pixmap(16, 16).isNull());
}

TEST_F(MainWindowTest, SystemMenuEndsWithSeparatorHelpAndAbout) {
    const auto& items = GetSystemMenu(Window(), false)->items;
    // This must come before the step back from the end: with fewer than three items, end() - 3
    // would point before the list.
    ASSERT_GE(items.size(), 3u);
    const auto tail = items.end() - 3;
    EXPECT_NE(tail[0].flags & MF_SEPARATOR, 0u);
    EXPECT_EQ(tail[1].id, unsigned{cm_Help});
    EXPECT_EQ(tail[1].text, "Help");
    EXPECT_EQ(tail[2].id, unsigned{cm_About});
    EXPECT_EQ(tail[2].text, "About...");
}

// The radio group is reached at its checked button.
TEST_F(MainWindowTest, TabVisitsTheTabStopsInTemplateOrder) {
    // Nine stops, with the first repeated at the end, so that the ninth Tab proves the order wraps
    // round to id_Retry.
    const std::vector<int> expected{id_Retry,  id_Abort,  id_Help,     id_bnDice,    id_ebQnty,
                                    id_rbGems, id_bnCopy, id_bnDelete, id_bnReplace, id_Retry};
    QWidget* main = WidgetOf(Window());
    ASSERT_EQ(QApplication::focusWidget(), Control(id_Retry));
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // The focused widget is looked up again for each key, because each Tab is expected to move
        // the focus. A wrong stop is reported but does not end the walk.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Control(expected[i])) << "stop " << i;
    }
    // From id_Retry, the first stop, Shift+Tab has to wrap backwards to the last one,
    // id_bnReplace.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control(id_bnReplace));
    EXPECT_TRUE(main->isVisible());
}

namespace {

// A point of the window's own surface, outside every control.
QPoint BarePoint(QWidget* main) {
    // Tries every third pixel from the bottom row upwards and returns the first that no child
    // covers, in the window's own coordinates. With a height of 200 the rows tried are 198, 195
    // and so on down to 3.
    for (int y = main->height() - 2; y > 0; y -= 3)
        for (int x = 2; x < main->width(); x += 3)
            if (main->childAt(x, y) == nullptr) return {x, y};
    // Stands for no bare point found. A caller has to test for it before pressing there, as the
    // drag test does.
    return {-1, -1};
}

// Opens the menu with a right click on the bare surface, finds it by its object name and clicks
// the item whose data equals id. The assertions leave only this helper, so the calling test goes
// on after a failure here.
void ChooseFromSystemMenu(QWidget* main, unsigned id) {
    QTest::mouseClick(main, Qt::RightButton, Qt::NoModifier, BarePoint(main));
    auto* menu = main->findChild<QMenu*>(QStringLiteral("SystemMenu"));
    ASSERT_NE(menu, nullptr);
    // The menu has to be on the screen before its items' geometry is used to aim the click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    for (QAction* action : menu->actions()) {
        // Separators are passed over first, since an action without a number in its data would
        // read as id 0.
        if (action->isSeparator() || action->data().toUInt() != id) continue;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
        // Leaves after the first match; running out of the loop means that no item had the id,
        // which is reported as a failure.
        return;
    }
    ADD_FAILURE() << "no item " << id;
}

} // namespace

TEST_F(MainWindowTest, PressOnTheSurfaceDragsTheWindowAndPressOnAControlDoesNot) {
    QWidget* main = WidgetOf(Window());
    const QPoint start = main->pos();
    const QPoint bare = BarePoint(main);
    // Without a bare point the press would fall outside the window and the drag would prove
    // nothing.
    ASSERT_GE(bare.x(), 0);
    QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, bare);
    QTest::mouseMove(main, bare + QPoint(30, 20), 10);
    // The window has followed the mouse, so the release lies at the press's place in it.
    QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, bare, 10);
    Settle();
    EXPECT_EQ(main->pos(), start + QPoint(30, 20));

    // The drag has already moved the window, so the second half measures from its new place. The
    // click on the radio button must leave that place alone and still do its normal work, checking
    // one button and clearing the other.
    const QPoint moved = main->pos();
    Click(id_rbJewels);
    EXPECT_EQ(main->pos(), moved);
    EXPECT_NE(SendDlgItemMessage(Window(), id_rbJewels, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(SendDlgItemMessage(Window(), id_rbGems, BM_GETCHECK, 0, 0), 0);
}

// One way to ask for help: fromSystemMenu picks the menu item over the button, and topic is the
// page that must appear.
struct HelpRoute {
    const char* name;
    bool fromSystemMenu;
    const char* topic;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes. It must stay in the namespace of HelpRoute.
void PrintTo(const HelpRoute& c, std::ostream* out) { *out << c.name; }

class HelpRoutes : public MainWindowTest, public ::testing::WithParamInterface<HelpRoute> {
protected:
    // Help windows are reached through HelpViewer's static calls and not through the fixture, so
    // they are closed here, before the main window goes, and cannot carry over into the next test.
    void TearDown() override {
        HelpViewer::CloseAll();
        MainWindowTest::TearDown();
    }
};

TEST_P(HelpRoutes, OpenTheirPage) {
    if (GetParam().fromSystemMenu)
        ChooseFromSystemMenu(WidgetOf(Window()), cm_Help);
    else
        Click(id_Help);
    Settle();
    const HelpViewer::View view = HelpViewer::Look("");
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.topic, GetParam().topic);
}

// The two routes differ in the page too: the button leads to the topic on the main window, the
// menu item to the contents.
INSTANTIATE_TEST_SUITE_P(Window, HelpRoutes,
                         ::testing::Values(HelpRoute{"Button", false, "The main window"},
                                           HelpRoute{"SystemMenu", true, "Contents"}),
                         vlor::test::ByName());

// Does the same cleanup for tests without a parameter, and hands it on to HelpDuringModal.
class HelpBeside : public MainWindowTest {
protected:
    void TearDown() override {
        HelpViewer::CloseAll();
        MainWindowTest::TearDown();
    }
};

TEST_F(HelpBeside, TheMainWindow) {
    Click(id_Help);
    Settle();
    const QRect main = WidgetOf(Window())->frameGeometry();
    const QRect help = HelpViewer::Window("")->frameGeometry();
    const QRect area = WidgetOf(Window())->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(help));
    // QRect::right() is the last column inside the rectangle, so a strictly greater left edge
    // means that the two frames share no column.
    if (help.left() > main.right()) {
        EXPECT_EQ(help.top(), main.top());
    } else {
        // Only a screen without room to the right puts it in the middle.
        EXPECT_GT(main.right() + help.width(), area.right() - 16);
        // Halving an odd width or height drops half a pixel, hence the tolerance of 1.
        EXPECT_LE(std::abs(help.center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(help.center().y() - area.center().y()), 1);
    }
}

// Help opened from the main window stays usable while one of its modal dialogs is open.
class HelpDuringModal : public HelpBeside, public ::testing::WithParamInterface<int> {};

TEST_P(HelpDuringModal, TakesClicks) {
    Click(id_Help);
    Settle();
    // Filled while the dialog is open and checked after it has closed, so the captured variable
    // must outlive both callbacks.
    std::string topic;
    WithModal([&] { Click(GetParam()); },
              [&](HWND dialog) {
                  QWidget* help = HelpViewer::Window("");
                  auto* contents = help->findChild<QPushButton*>("contents");
                  // The click goes to the native window, not to the button widget, so it takes the
                  // path on which Qt holds back input for windows blocked by a modal dialog. The
                  // button's centre is therefore mapped to window coordinates.
                  QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {},
                                    contents->mapTo(help, contents->rect().center()));
                  topic = HelpViewer::Look("").topic;
                  // Ends the dialog by its system command, which works for both dialogs without
                  // naming a button of either.
                  SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
              });
    EXPECT_EQ(topic, "Contents");
}

INSTANTIATE_TEST_SUITE_P(Window, HelpDuringModal, ::testing::Values(id_bnDice, id_About),
                         [](const auto& instance) {
                             // The parameter is a bare control id, so the readable test name is
                             // chosen here. Another id in the list would need its own name, or it
                             // would be called About as well.
                             return instance.param == id_bnDice ? "Dice" : "About";
                         });

struct AboutRoute {
    const char* name;
    bool fromSystemMenu;
};

void PrintTo(const AboutRoute& c, std::ostream* out) { *out << c.name; }

class AboutRoutes : public MainWindowTest, public ::testing::WithParamInterface<AboutRoute> {};

TEST_P(AboutRoutes, OpenTheAboutBoxAndLeaveTheWindowAsItWas) {
    // One line in the list lets the size check below notice if the about box cleared it or added
    // to it.
    AddLine("       5.0\tX\tY\t0\t  1.0");
    std::string caption;
    std::string version;
    const auto act = [&](HWND dialog) {
        caption = WidgetOf(dialog)->windowTitle().toStdString();
        version = [&] {
            // The buffer starts zeroed, so it reads as an empty string if nothing is written to
            // it.
            char buffer[128] = {};
            GetDlgItemText(dialog, id_version, buffer, sizeof buffer);
            return std::string(buffer);
        }();
        // Caption and version are read before this click, because it ends the dialog.
        QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_OK)), Qt::LeftButton);
    };
    QWidget* main = WidgetOf(Window());
    if (GetParam().fromSystemMenu)
        WithModal([&] { ChooseFromSystemMenu(main, cm_About); }, act);
    else
        WithModal([&] { Click(id_About); }, act);
    EXPECT_EQ(caption, "About");
    EXPECT_EQ(version, StringEntry(ids_Version));
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(main->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Window, AboutRoutes,
                         ::testing::Values(AboutRoute{"LogoButton", false},
                                           AboutRoute{"SystemMenu", true}),
                         vlor::test::ByName());

TEST_F(MainWindowTest, DiceOkPutsTheRolledTotalIntoTheQuantityAndGeneratesNothing) {
    TypeQuantity("12");
    WithModal([&] { Click(id_bnDice); },
              [](HWND dialog) {
                  // One-sided dice: three of them always roll 3.
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_rb_dxxx)), Qt::LeftButton);
                  SetDlgItemText(dialog, id_eb_nsides, "1");
                  SetDlgItemText(dialog, id_eb_mdice, "3");
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Retry)), Qt::LeftButton);
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_OK)), Qt::LeftButton);
              });
    EXPECT_EQ(Text(id_ebQnty), "3");
    // The total comes from three dice of one side, 1 + 1 + 1. It differs from the 12 typed before,
    // so a field left untouched would show.
    EXPECT_EQ(window->MdnData.totalval, 3);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Text(id_tbTotValue), "0");
}

TEST_F(MainWindowTest, DiceCancelLeavesTheQuantity) {
    TypeQuantity("12");
    WithModal([&] { Click(id_bnDice); },
              [](HWND dialog) {
                  // Rolls before cancelling, so that there is a fresh total which Cancel has to
                  // keep out of the quantity field.
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Retry)), Qt::LeftButton);
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Cancel)), Qt::LeftButton);
              });
    EXPECT_EQ(Text(id_ebQnty), "12");
}

// One way to quit. The switch in the test reads how: 0 clicks id_Abort, 1 picks the system menu's
// close item, 2 presses Alt+F4.
struct QuitRoute {
    const char* name;
    int how;
};

void PrintTo(const QuitRoute& c, std::ostream* out) { *out << c.name; }

class QuitRoutes : public MainWindowTest, public ::testing::WithParamInterface<QuitRoute> {};

TEST_P(QuitRoutes, CloseTheWindowAtOnce) {
    QWidget* main = WidgetOf(Window());
    switch (GetParam().how) {
    case 0: Click(id_Abort); break;
    case 1: ChooseFromSystemMenu(main, SC_CLOSE); break;
    case 2: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::AltModifier); break;
    }
    Settle();
    // A null handle shows that the window itself is gone, and the next check that no modal
    // question was left waiting.
    EXPECT_EQ(window->HWindow, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Window, QuitRoutes,
                         ::testing::Values(QuitRoute{"QuitButton", 0}, QuitRoute{"SystemClose", 1},
                                           QuitRoute{"AltF4", 2}),
                         vlor::test::ByName());

TEST(VlorApplication, MakesTheEvaluatorFromItsTemplateWithNoParent) {
    int argc = 1;
    char name[] = "vlor";
    char* argv[] = {name, nullptr};
    TVlorApplication app("TVlor", argc, argv);
    // Called directly, without running the application, so the window object exists while its
    // HWindow is still null.
    app.InitMainWindow();
    auto* made = dynamic_cast<TVlorEval*>(app.MainWindow);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TemplateNumber(), VlorEvalId);
    EXPECT_EQ(made->Parent, nullptr);
    EXPECT_EQ(made->HWindow, nullptr);
    // The window object is freed by the test itself, while the application object is still alive.
    delete made;
}

// Desktops match the window to its launcher and icon by its class and the desktop file's name.
TEST(VlorApplication, NamesItsWindowClassAndItsLauncher) {
    int argc = 1;
    char name[] = "vlor";
    char* argv[] = {name, nullptr};
    TVlorApplication app("TVlor", argc, argv);
    // Constructing the application is enough to set both names; no window is made here.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Vlor"));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("vlor"));
}
