#include "MainWindowTest.h"
#include "ScriptedGems.h"

#include "CaseName.h"
#include "HelpViewer.h"
#include "QtAccess.h"
#include "TApplication.h"
#include "TMdNEval.h"
#include "WindowHandle.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Everything a command of the main window can change.
struct Outcome {
    bool alive = true;
    std::vector<std::string> lines;
    std::vector<int> selected;
    std::string total;
    std::string quantity;
    bool gems = false;
    bool jewels = false;
    std::string clipboard;
    std::string help; // the topic the main help window shows
    int modal = 0;    // the template of a modal dialog that opened
    int focus = 0;    // the control with the focus

    auto Tie() const {
        return std::tie(alive, lines, selected, total, quantity, gems, jewels, clipboard, help,
                        modal, focus);
    }
    bool operator==(const Outcome& other) const { return Tie() == other.Tie(); }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << (o.alive ? "open" : "closed") << ", " << o.lines.size() << " lines, selected {";
    for (int i : o.selected) out << ' ' << i;
    return out << " }, total '" << o.total << "', quantity '" << o.quantity << "', gems " << o.gems
               << ", jewels " << o.jewels << ", clipboard " << o.clipboard.size()
               << " chars, help '" << o.help << "', modal " << o.modal << ", focus " << o.focus;
}

struct ShortcutCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int button;          // the control whose click the keys stand for
    int from;            // the control that has the focus when they are pressed
    bool jewels = false; // Jewels chosen beforehand
};

void PrintTo(const ShortcutCase& c, std::ostream* out) { *out << c.name; }

// Six gem lines with lines 1 and 4 selected, a quantity of 2, the focus on `from`.
class Shortcuts : public MainWindowTest, public ::testing::WithParamInterface<ShortcutCase> {
protected:
    void TearDown() override {
        HelpViewer::CloseAll();
        MainWindowTest::TearDown();
    }

    void Prepare(int from, bool jewels = false) {
        Generate("6");
        if (jewels) Click(id_rbJewels);
        ClickLines({1, 4});
        TypeQuantity("2");
        SetClipboardText(QStringLiteral("before"));
        QWidget* focus = Control(from);
        ASSERT_NE(focus, nullptr);
        focus->setFocus(Qt::OtherFocusReason);
        Settle();
    }

    Outcome Look(int modal) {
        Outcome o;
        o.modal = modal;
        o.alive = window->HWindow != nullptr;
        if (!o.alive) return o;
        o.lines = Lines();
        o.selected = Selected();
        o.total = Text(id_tbTotValue);
        o.quantity = Text(id_ebQnty);
        o.gems = SendDlgItemMessage(Window(), id_rbGems, BM_GETCHECK, 0, 0) != 0;
        o.jewels = SendDlgItemMessage(Window(), id_rbJewels, BM_GETCHECK, 0, 0) != 0;
        o.clipboard = ClipboardText().toStdString();
        const HelpViewer::View view = HelpViewer::Look("");
        if (view.visible) o.help = view.topic;
        if (HWND focus = HandleOf(QApplication::focusWidget())) o.focus = focus->id;
        return o;
    }

    // Runs act, and cancels with Esc any modal dialog that it opens; returns the dialog's
    // template.
    int Run(const std::function<void()>& act) {
        int modal = 0;
        // Not a zero timer: the clicks settle the event loop, which must run dry.
        constexpr int kPollMs = 5;
        ActInModal(
            WidgetOf(Window()), act,
            [&](HWND open) {
                if (auto* dialog = dynamic_cast<TDialog*>(ObjectOf(open)))
                    modal = dialog->TemplateNumber();
                // To the dialog itself: on a loaded machine it may not hold the focus yet.
                QWidget* widget = WidgetOf(open);
                QTest::keyClick(widget->focusWidget() != nullptr ? widget->focusWidget() : widget,
                                Qt::Key_Escape);
            },
            kPollMs);
        Settle();
        return modal;
    }

    // The same window state, worked once by a click on the button and once by the keys.
    std::pair<Outcome, Outcome> ByButtonAndByKeys(const ShortcutCase& c) {
        Outcome byButton;
        {
            ScriptedGems draws;
            Prepare(c.from, c.jewels);
            byButton = Look(Run([&] { Click(c.button); }));
        }
        // A fresh window for the keys, drawing the same items.
        HelpViewer::CloseAll();
        delete window;
        window = nullptr;
        Settle();
        MainWindowTest::SetUp();
        ScriptedGems draws;
        Prepare(c.from, c.jewels);
        const Outcome before = Look(0);
        const Outcome byKeys =
            Look(Run([&] { QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers); }));
        EXPECT_NE(byKeys, before) << "the keys changed nothing";
        return {byButton, byKeys};
    }
};

TEST_P(Shortcuts, DoWhatTheirButtonDoes) {
    const ShortcutCase& c = GetParam();
    const auto [byButton, byKeys] = ByButtonAndByKeys(c);
    // A click moves the focus to the button; the keys leave it where it was. Where another
    // window took the focus, neither way leaves it in the main window.
    Outcome expected = byButton;
    if (expected.focus != 0) expected.focus = c.from;
    EXPECT_EQ(byKeys, expected);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, Shortcuts,
    ::testing::Values(
        ShortcutCase{"EnterInQuantityGenerates", Qt::Key_Return, Qt::NoModifier, id_Retry,
                     id_ebQnty},
        ShortcutCase{"DeleteFromTheList", Qt::Key_Delete, Qt::NoModifier, id_bnDelete,
                     id_lbItemization},
        ShortcutCase{"DeleteFromAButton", Qt::Key_Delete, Qt::NoModifier, id_bnDelete, id_Help},
        ShortcutCase{"CtrlRReplaces", Qt::Key_R, Qt::ControlModifier, id_bnReplace,
                     id_lbItemization},
        ShortcutCase{"CtrlRInQuantity", Qt::Key_R, Qt::ControlModifier, id_bnReplace, id_ebQnty},
        ShortcutCase{"CtrlCCopies", Qt::Key_C, Qt::ControlModifier, id_bnCopy, id_lbItemization},
        ShortcutCase{"CtrlCInQuantityCopiesTheLines", Qt::Key_C, Qt::ControlModifier, id_bnCopy,
                     id_ebQnty},
        ShortcutCase{"F1OpensTheTopic", Qt::Key_F1, Qt::NoModifier, id_Help, id_ebQnty},
        ShortcutCase{"CtrlDOpensTheDice", Qt::Key_D, Qt::ControlModifier, id_bnDice, id_ebQnty},
        ShortcutCase{"CtrlQQuits", Qt::Key_Q, Qt::ControlModifier, id_Abort, id_lbItemization},
        ShortcutCase{"CtrlJChoosesJewels", Qt::Key_J, Qt::ControlModifier, id_rbJewels, id_ebQnty},
        ShortcutCase{"CtrlGChoosesGems", Qt::Key_G, Qt::ControlModifier, id_rbGems, id_Retry,
                     true}),
    vlor::test::ByName());

// In the quantity field the editing keys edit the field.
class FieldKeys : public Shortcuts {};

TEST_F(FieldKeys, DeleteAndCtrlCWorkOnTheQuantityText) {
    ScriptedGems draws;
    Prepare(id_ebQnty);
    TypeQuantity("25");
    QWidget* field = Control(id_ebQnty);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    Settle();
    EXPECT_EQ(Text(id_ebQnty), "5");
    EXPECT_EQ(Lines().size(), 6u);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 4}));

    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(ClipboardText().toStdString(), "5");
}

// Where the focus is after typing a number and Enter, Ctrl+C copies the lines.
TEST_F(FieldKeys, CtrlCRightAfterEnterCopiesEveryLine) {
    ScriptedGems draws;
    TypeQuantity("3");
    QWidget* field = Control(id_ebQnty);
    QTest::keyClick(field, Qt::Key_Return);
    Settle();
    ASSERT_EQ(Lines().size(), 3u);
    SetClipboardText(QStringLiteral("before"));
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    Settle();
    std::string all;
    for (const std::string& line : Lines()) all += line + "\r\n";
    EXPECT_EQ(ClipboardText().toStdString(), all);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(Text(id_ebQnty), "3");
}

// A selection in the field decides: part of its text is copied while selected, the lines once
// the selection is gone.
TEST_F(FieldKeys, CtrlCCopiesTheSelectedPartOfTheQuantityElseTheLines) {
    ScriptedGems draws;
    Prepare(id_ebQnty);
    TypeQuantity("1234");
    auto* field = dynamic_cast<QLineEdit*>(Control(id_ebQnty));
    ASSERT_NE(field, nullptr);
    field->setSelection(1, 2);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(ClipboardText().toStdString(), "23");

    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    Settle();
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(ClipboardText().toStdString(), lines[1] + "\r\n" + lines[4] + "\r\n");
    EXPECT_EQ(Text(id_ebQnty), "1234");
}

// Ctrl+R is no editing key: with text of the field selected it still replaces.
TEST_F(FieldKeys, CtrlRWithTheQuantitySelectedReplaces) {
    ScriptedGems draws;
    Prepare(id_ebQnty);
    const std::vector<std::string> before = Lines();
    QWidget* field = Control(id_ebQnty);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    Settle();
    EXPECT_NE(Lines(), before);
    EXPECT_EQ(Lines().size(), before.size());
    EXPECT_EQ(Text(id_ebQnty), "2");
}

TEST_F(Shortcuts, CtrlLFocusesTheListAndEscReturnsTheFocus) {
    Generate("3");
    Control(id_Help)->setFocus(Qt::TabFocusReason);
    Settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Control(id_lbItemization));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Control(id_Help));
    EXPECT_NE(window->HWindow, nullptr) << "Esc closed the window";
}

TEST_F(Shortcuts, EscAfterADialogStillReturnsToTheControlBeforeTheList) {
    Generate("3");
    Control(id_ebQnty)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Control(id_ebQnty), Qt::Key_L, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), Control(id_lbItemization));
    WithModal([&] { QTest::keyClick(Control(id_lbItemization), Qt::Key_D, Qt::ControlModifier); },
              [](HWND dialog) {
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Cancel)), Qt::LeftButton);
              });
    // The main window is active again, with the list focused as before the dialog.
    WidgetOf(Window())->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(Window())));
    Control(id_lbItemization)->setFocus(Qt::ActiveWindowFocusReason);
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), Control(id_lbItemization));
    QTest::keyClick(Control(id_lbItemization), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Control(id_ebQnty));
}

TEST_F(Shortcuts, MainWindowKeysDoNothingWhileTheDiceDialogIsOpen) {
    Generate("4");
    ClickLines({0});
    WithModal([&] { Click(id_bnDice); },
              [&](HWND dialog) {
                  QWidget* open = WidgetOf(dialog);
                  QWidget* target = open->focusWidget() != nullptr ? open->focusWidget() : open;
                  for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Q, Qt::Key_J, Qt::Key_C})
                      QTest::keyClick(target, key,
                                      key == Qt::Key_Delete ? Qt::NoModifier : Qt::ControlModifier);
                  Settle();
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Cancel)), Qt::LeftButton);
              });
    EXPECT_NE(window->HWindow, nullptr);
    EXPECT_EQ(Lines().size(), 4u);
    EXPECT_NE(SendDlgItemMessage(Window(), id_rbGems, BM_GETCHECK, 0, 0), 0);
}

struct TipCase {
    int id;
    const char* tip;
};

void PrintTo(const TipCase& c, std::ostream* out) { *out << c.tip; }

class Tips : public MainWindowTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(Tips, NameTheButtonAndItsKeys) {
    EXPECT_EQ(Control(GetParam().id)->toolTip().toStdString(), GetParam().tip);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, Tips,
    ::testing::Values(TipCase{id_Retry, "Retry: generate (Enter)"},
                      TipCase{id_Abort, "Abort: quit (Ctrl+Q)"}, TipCase{id_Help, "Help (F1)"},
                      TipCase{id_bnDice, "Roll dice (Ctrl+D)"}, TipCase{id_rbGems, "Gems (Ctrl+G)"},
                      TipCase{id_rbJewels, "Jewels (Ctrl+J)"}, TipCase{id_bnCopy, "Copy (Ctrl+C)"},
                      TipCase{id_bnDelete, "Delete (Delete)"},
                      TipCase{id_bnReplace, "Replace (Ctrl+R)"}, TipCase{id_About, "About Vlor"}),
    vlor::test::ByField<&TipCase::tip>());

} // namespace
