/*
 * Reads the main window, its item list, its total, the application object and two modal dialogs
 * through Qt's accessibility interfaces, and compares roles, names and states with what a screen
 * reader should get. Fixed controls are checked from a table, one test for each row; the list, the
 * total and the dialogs have tests that first drive the window by clicks, keys and added lines.
 * Dialog contents are copied into plain values while the dialog is open and checked after it has
 * closed. Most checks use EXPECT, so one run shows several mismatches, while ASSERT guards many of
 * the pointers that later lines follow.
 */
#include "MainWindowTest.h"

#include "CaseName.h"
#include "QtAccess.h"
#include "TApplication.h"
#include "Version.h"

#include <QAccessible>
#include <QApplication>
#include <QMetaEnum>
#include <QTest>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What assistive technology reads of one control.
struct Seen {
    QAccessible::Role role;
    std::string name;
};

// Comparisons are made on Latin-1 bytes, so an expected name with a character outside Latin-1
// could not match.
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

Seen Read(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr) return {QAccessible::NoRole, "<none>"};
    return {face->role(), Latin1(face->text(QAccessible::Name))};
}

// Serves both as a parameter of MainWindowTree and as an expected row for ExpectControls. The name
// must point to text that outlives the case, which string literals do.
struct ControlCase {
    int id;
    QAccessible::Role role;
    const char* name;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of ControlCase;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << "control " << c.id << " named \"" << c.name << '"';
}

class MainWindowTree : public MainWindowTest, public ::testing::WithParamInterface<ControlCase> {};

// Each row runs on a fixture of its own, before any command is given, so the expected texts are
// those of a fresh window, such as a total of 0.
TEST_P(MainWindowTree, NamesEachControlByWhatItShowsWithItsRole) {
    const ControlCase& c = GetParam();
    const Seen seen = Read(Control(c.id));
    EXPECT_EQ(seen.role, c.role) << c.id;
    // seen.name is a std::string, so this compares the characters and not two pointers.
    EXPECT_EQ(seen.name, c.name) << c.id;
}

// A control that shows a value has it in its name: the total reads as its label followed by 0. The
// separator shows no text, so its name is expected to be empty.
INSTANTIATE_TEST_SUITE_P(
    Controls, MainWindowTree,
    ::testing::Values(ControlCase{id_Retry, QAccessible::Button, "Retry: generate"},
                      ControlCase{id_Abort, QAccessible::Button, "Abort: quit"},
                      ControlCase{id_Help, QAccessible::Button, "Help"},
                      ControlCase{id_bnDice, QAccessible::Button, "Roll dice"},
                      ControlCase{id_ebQnty, QAccessible::EditableText, "Quantity"},
                      ControlCase{id_rbGems, QAccessible::RadioButton, "Gems"},
                      ControlCase{id_rbJewels, QAccessible::RadioButton, "Jewels"},
                      ControlCase{id_tbTotValue, QAccessible::StaticText, "Total Value (g.p.) 0"},
                      ControlCase{id_lbItemization, QAccessible::List, "Items"},
                      ControlCase{id_About, QAccessible::Button, "About Vlor"},
                      ControlCase{id_bnCopy, QAccessible::Button, "Copy"},
                      ControlCase{id_bnDelete, QAccessible::Button, "Delete"},
                      ControlCase{id_bnReplace, QAccessible::Button, "Replace"},
                      ControlCase{id_tbQuantity, QAccessible::StaticText, "Quantity"},
                      ControlCase{id_bsTotal, QAccessible::Grouping, "Total Value (g.p.)"},
                      ControlCase{id_bsDip, QAccessible::Separator, ""}),
    [](const auto& instance) {
        const ControlCase& c = instance.param;
        // valueToKey returns null for a value that is not a declared role, and a std::string must
        // not be built from null, so each row needs a real enumerator. The role also keeps test
        // names unique: two controls are named "Quantity", one EditableText and one StaticText.
        std::string words = QMetaEnum::fromType<QAccessible::Role>().valueToKey(c.role);
        // The separator's empty name would otherwise leave a dangling underscore; its test is
        // called by the role alone.
        if (*c.name != '\0') {
            words += '_';
            words += vlor::test::CaseName(c.name);
        }
        return words;
    });

} // namespace

namespace {

// Names come in child order, so comparing the whole vector checks the order and number of rows as
// well as their texts. The list must not be null.
std::vector<std::string> RowNames(QAccessibleInterface* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->childCount(); ++i)
        names.push_back(Latin1(list->child(i)->text(QAccessible::Name)));
    return names;
}

// Lines of both kinds; the list holds them in text order, the shorter values first.
const std::vector<std::string> kLines{
    "       0.3\tORNAMENTAL\tAzurite\t-4\t  1.0",
    "     500.0\tFANCY (precious)\tPeridot\t0\t  1.0",
    "       900\tWrought Gold\t\t0\t0",
    "     17000\tPlatinum, with gems\t1\t10000",
};

// Blanks sort before digits, so the two lines with seven leading blanks (0.3, 900) come before the
// two with five, where 17000 precedes 500.0 because '1' is less than '5'. The rows therefore
// differ from the order of kLines. An empty field is left out of the name: "Wrought Gold" has an
// empty third field, and its row goes straight from Description to Adv.
TEST_F(MainWindowTest, TheListHasOneRowPerLineReadAsItsFields) {
    for (const std::string& line : kLines) AddLine(line);
    Settle();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Control(id_lbItemization));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_TRUE(list->state().multiSelectable);
    const std::vector<std::string> expected{
        "Value 0.3, Category ORNAMENTAL, Description Azurite, Adv. -4, Adj. 1.0",
        "Value 900, Description Wrought Gold, Adv. 0, Adj. 0",
        "Value 17000, Description Platinum, with gems, Adv. 1, Adj. 10000",
        "Value 500.0, Category FANCY (precious), Description Peridot, Adv. 0, Adj. 1.0",
    };
    EXPECT_EQ(RowNames(list), expected);
    // Parent, index and child must agree in both directions, and asking twice for a row must give
    // the same object, since a client may hold on to a row and ask where it is.
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* row = list->child(i);
        EXPECT_EQ(row->role(), QAccessible::ListItem);
        EXPECT_EQ(row->parent(), list);
        EXPECT_EQ(list->indexOfChild(row), i);
        EXPECT_EQ(list->child(i), row) << "a row keeps its interface";
        EXPECT_TRUE(row->state().selectable);
    }
    // The index one past the last row, 4 here, must give null and not a stale or new row.
    EXPECT_EQ(list->child(static_cast<int>(kLines.size())), nullptr);
}

TEST_F(MainWindowTest, RowsCarryTheirSelectionAndTheCurrentLineItsFocus) {
    for (const std::string& line : kLines) AddLine(line);
    ClickLines({1, 3});
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Control(id_lbItemization));
    // Both lambdas ask the list for its rows again at each call, so they report the state at that
    // moment.
    auto selected = [&] {
        std::vector<int> rows;
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->state().selected) rows.push_back(i);
        return rows;
    };
    auto focused = [&] {
        std::vector<int> rows;
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->state().focused) rows.push_back(i);
        return rows;
    };
    EXPECT_EQ(selected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(focused(), std::vector<int>{3});
    // The last line clicked, 3, is the current one; two Up keys take the focus from 3 through 2 to
    // 1. The selection stays at 1 and 3, which the set expected after the toggle below relies on.
    QTest::keyClick(Control(id_lbItemization), Qt::Key_Up);
    QTest::keyClick(Control(id_lbItemization), Qt::Key_Up);
    EXPECT_EQ(focused(), std::vector<int>{1});
    Control(id_Help)->setFocus();
    EXPECT_TRUE(focused().empty()) << "no row is focused while the list is not";

    // What a screen reader's toggle does is what Space does.
    QAccessibleActionInterface* action = list->child(0)->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(selected(), (std::vector<int>{0, 1, 3}));
    // Selected() is the fixture's own answer; comparing it too shows that the toggle changed the
    // list itself and not just what the accessible rows report.
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 3}));
}

// A row of a line that went leaves the list, but answers a while longer as it was read, so that
// a screen reader can still find where it stood.
TEST_F(MainWindowTest, RowsGoWithTheLinesThatGo) {
    Generate("5");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Control(id_lbItemization));
    ASSERT_EQ(list->childCount(), 5);
    const QString lastName = list->child(4)->text(QAccessible::Name);
    // The id is kept, not the pointer: looking up an id whose interface has been deleted gives
    // null, whereas a saved pointer would dangle.
    const QAccessible::Id last = QAccessible::uniqueId(list->child(4));
    // The first and the last of five rows go, leaving three, so index 4 no longer names any row.
    ClickLines({0, 4});
    Click(id_bnDelete);
    EXPECT_EQ(list->childCount(), 3);
    QAccessibleInterface* gone = QAccessible::accessibleInterface(last);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->parent(), list);
    // The link is one-way by now: the old row still names the list as its parent, but the list no
    // longer counts it among its children.
    EXPECT_EQ(list->indexOfChild(gone), -1);
    EXPECT_EQ(gone->text(QAccessible::Name), lastName);
    EXPECT_TRUE(gone->state().invisible);
    EXPECT_FALSE(gone->state().focused);
    // The old interface must not be handed out again for one of the remaining lines, or a client
    // would confuse the two.
    for (int i = 0; i < list->childCount(); ++i) EXPECT_NE(list->child(i), gone);
    EXPECT_EQ(RowNames(list).size(), 3u);
    Generate("0");
    EXPECT_EQ(list->childCount(), 0);
}

// The number is in the name and the text, so that it is read wherever a screen reader looks;
// a total only shows, so it offers no value to change and no actions.
TEST_F(MainWindowTest, TheTotalIsNamedAndReadWithItsNumber) {
    QAccessibleInterface* total = QAccessible::queryAccessibleInterface(Control(id_tbTotValue));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(Latin1(total->text(QAccessible::Name)), "Total Value (g.p.) 0");
    // The line goes to the list and to the running total separately, so both calls are needed to
    // keep them in step before the delete below.
    for (const std::string& line : kLines) {
        AddLine(line);
        window->totalvalue.Add(line);
    }
    // Row 3 in the list's order is the 500.0 line, not the last entry of kLines. The four values
    // sum to 18400.3, and taking away 500 leaves 17900.3.
    ClickLines({3});
    Click(id_bnDelete);
    EXPECT_EQ(Latin1(total->text(QAccessible::Name)), "Total Value (g.p.) 17900.3");
    QAccessibleTextInterface* text = total->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Latin1(text->text(0, -1)), "17900.3");
    int start = 0;
    int end = 0;
    // "17900.3" has seven characters, so offset 7 lies just past the end and must still yield the
    // last word. The point divides words, which makes that word "3". The start and end positions
    // are required by the call but not checked.
    EXPECT_EQ(Latin1(text->textAtOffset(7, QAccessible::WordBoundary, &start, &end)), "3");
    EXPECT_EQ(total->valueInterface(), nullptr);
    // The action interface exists but lists nothing, whereas the value interface is absent
    // altogether.
    ASSERT_NE(total->actionInterface(), nullptr);
    EXPECT_TRUE(total->actionInterface()->actionNames().isEmpty());
}

TEST_F(MainWindowTest, TheApplicationIsVlorAndItsWindowTheMainWindow) {
    QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->role(), QAccessible::Application);
    // The application object's own name is the framework's; the user knows the main window's.
    ASSERT_EQ(Application->MainWindow, nullptr);
    // The application's name follows this global pointer. Only EXPECT checks stand between setting
    // it and putting back null, so a failed check cannot skip the reset and leave a pointer to
    // this test's window behind.
    Application->MainWindow = window;
    EXPECT_EQ(Latin1(app->text(QAccessible::Name)), "Vlor");
    Application->MainWindow = nullptr;
    EXPECT_NE(Latin1(app->text(QAccessible::Name)), "Vlor");
    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(WidgetOf(Window()));
    EXPECT_EQ(Latin1(main->text(QAccessible::Name)), "Vlor");
    // No control of the window reports itself as a check box or as an anonymous filler.
    for (int i = 0; i < main->childCount(); ++i) {
        // Client is the role Qt gives a plain widget that has no more specific one, so finding it
        // here means a control was left without a role of its own.
        QAccessibleInterface* control = main->child(i);
        EXPECT_NE(control->role(), QAccessible::CheckBox)
            << Latin1(control->text(QAccessible::Name));
        EXPECT_NE(control->role(), QAccessible::Client) << Latin1(control->text(QAccessible::Name));
    }
}

// What assistive technology reads of a modal dialog: its name, and every control's role and
// name by id, with the text it shows as its value where it has one.
struct DialogSeen {
    std::string name;
    std::map<int, Seen> controls;
    // Holds entries only for ids whose widget was found; an absent one is still recorded in
    // controls.
    std::map<int, std::string> values;
    // Ids appear in the order they were asked for.
    std::vector<int> checked;
};

// Must run while the dialog is open, since it looks up live widgets; all it returns is copied, so
// the checks can wait until the dialog has closed.
DialogSeen ReadDialog(HWND dialog, std::initializer_list<int> ids) {
    DialogSeen seen;
    seen.name =
        Latin1(QAccessible::queryAccessibleInterface(WidgetOf(dialog))->text(QAccessible::Name));
    for (int id : ids) {
        QWidget* widget = WidgetOf(GetDlgItem(dialog, id));
        // A missing control is recorded as NoRole and "<missing>", so it shows up as an ordinary
        // mismatch in ExpectControls.
        seen.controls[id] =
            widget != nullptr ? Read(widget) : Seen{QAccessible::NoRole, "<missing>"};
        if (widget == nullptr) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        seen.values[id] = Latin1(face->text(QAccessible::Value));
        if (face->state().checked) seen.checked.push_back(id);
    }
    return seen;
}

// ASSERT returns from this function only: an id that was not read ends the remaining comparisons
// here, but the calling test carries on.
void ExpectControls(const DialogSeen& seen, const std::vector<ControlCase>& expected) {
    for (const ControlCase& c : expected) {
        const auto found = seen.controls.find(c.id);
        ASSERT_NE(found, seen.controls.end()) << c.id;
        EXPECT_EQ(found->second.role, c.role) << c.id;
        EXPECT_EQ(found->second.name, c.name) << c.id;
    }
}

TEST_F(MainWindowTest, TheDiceDialogNamesItsSidesFieldsAndTotal) {
    DialogSeen seen;
    // The first callable opens the dialog and the second works on it. seen is declared outside so
    // that it outlives both, and Cancel is clicked only after everything has been read.
    WithModal([&] { Click(id_bnDice); },
              [&](HWND dialog) {
                  seen =
                      ReadDialog(dialog, {id_OK, id_Cancel, id_Help, id_Retry, id_rb_d2, id_rb_d4,
                                          id_rb_d6, id_rb_d8, id_rb_d10, id_rb_d12, id_rb_d20,
                                          id_rb_d30, id_rb_d100, id_rb_dxxx, id_eb_nsides,
                                          id_eb_mdice, id_tb_MdNresult, id_bsSides, id_bsDivider});
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Cancel)), Qt::LeftButton);
              });
    EXPECT_EQ(seen.name, "Polyhedral Dice Evaluator");
    ExpectControls(seen, {{id_OK, QAccessible::Button, "OK"},
                          {id_Cancel, QAccessible::Button, "Cancel"},
                          {id_Help, QAccessible::Button, "Help"},
                          {id_Retry, QAccessible::Button, "Retry: roll"},
                          {id_rb_d2, QAccessible::RadioButton, "2 sides"},
                          {id_rb_d4, QAccessible::RadioButton, "4 sides"},
                          {id_rb_d6, QAccessible::RadioButton, "6 sides"},
                          {id_rb_d8, QAccessible::RadioButton, "8 sides"},
                          {id_rb_d10, QAccessible::RadioButton, "10 sides"},
                          {id_rb_d12, QAccessible::RadioButton, "12 sides"},
                          {id_rb_d20, QAccessible::RadioButton, "20 sides"},
                          {id_rb_d30, QAccessible::RadioButton, "30 sides"},
                          {id_rb_d100, QAccessible::RadioButton, "100 sides"},
                          {id_rb_dxxx, QAccessible::RadioButton, "Custom sides"},
                          {id_eb_nsides, QAccessible::EditableText, "Custom number of sides"},
                          {id_eb_mdice, QAccessible::EditableText, "Quantity of dice"},
                          {id_tb_MdNresult, QAccessible::StaticText, "Total 0"},
                          {id_bsSides, QAccessible::Grouping, "sides"},
                          {id_bsDivider, QAccessible::Separator, ""}});
    // Comparing the whole vector shows that exactly one of the controls read is checked, the 6
    // sides button.
    EXPECT_EQ(seen.checked, std::vector<int>{id_rb_d6});
    // Indexing adds an empty string for an id without a value, so a missing control fails here
    // too.
    EXPECT_EQ(seen.values[id_tb_MdNresult], "0");
    EXPECT_EQ(seen.values[id_eb_mdice], "2");
}

TEST_F(MainWindowTest, TheAboutBoxReadsItsLines) {
    DialogSeen seen;
    WithModal([&] { Click(id_About); },
              [&](HWND dialog) {
                  seen = ReadDialog(dialog,
                                    {id_iconspot1, id_version, id_copyright, id_OK, id_iconspot2});
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_OK)), Qt::LeftButton);
              });
    EXPECT_EQ(seen.name, "About");
    ExpectControls(seen, {{id_iconspot1, QAccessible::Graphic, "Vlor icon"},
                          {id_version, QAccessible::StaticText, "Vlor version " VLOR_VERSION},
                          {id_OK, QAccessible::Button, "OK"},
                          {id_iconspot2, QAccessible::Graphic, "Vlor icon"}});
    // Indexing the map with an id that was not read would add an entry with NoRole and an empty
    // name, so both checks hold only if 987 is among the ids read above.
    EXPECT_EQ(seen.controls[987].role, QAccessible::StaticText);
    EXPECT_FALSE(seen.controls[987].name.empty());
}

} // namespace
