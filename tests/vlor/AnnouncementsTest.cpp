#include "MainWindowTest.h"

#include "CaseName.h"
#include "SpokenLine.h"
#include "StandIns.h"

#include <QAccessible>
#include <QTest>

#include <algorithm>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The window's announcement as assistive technology reads it: a notification named by the
// last message. (The events that carry it need a screen reader's bridge; the speech suite
// hears them.)
class Announcements : public MainWindowTest {
protected:
    std::string Total() const {
        const std::string shown = Text(id_tbTotValue);
        return shown.substr(shown.find_first_not_of(' '));
    }
    std::string Said() const { return SaidBy(Window()); }
    static std::string SaidBy(HWND window) {
        auto* said = WidgetOf(window)->findChild<QObject*>(QStringLiteral("announcement"));
        if (said == nullptr) return "<none>";
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(said);
        if (face == nullptr || face->role() != QAccessible::Notification)
            return "<not a notification>";
        return face->text(QAccessible::Name).toStdString();
    }
};

TEST_F(Announcements, CommandsSayWhatTheyDidAndTheNewTotal) {
    Generate("5");
    EXPECT_EQ(Said(), "5 items, total " + Total());
    ClickLines({1, 3});
    Click(id_bnDelete);
    EXPECT_EQ(Said(), "2 lines deleted, total " + Total());
    std::vector<std::string> kept = Lines();
    kept.erase(kept.begin());
    ClickLines({0});
    Click(id_bnReplace);
    // The new line is the one the kept lines do not account for; the message names it.
    std::vector<std::string> after = Lines();
    for (const std::string& line : kept) after.erase(std::find(after.begin(), after.end(), line));
    ASSERT_EQ(after.size(), 1u);
    const std::string added = after[0];
    const std::vector<std::string> now = Lines();
    const auto at = std::find(now.begin(), now.end(), added) - now.begin() + 1;
    EXPECT_EQ(Said(), "replaced by " + ShortSpokenLine(added) + " at line " + std::to_string(at) +
                          ", total " + Total());
    ClickLines({0, 1});
    Click(id_bnReplace);
    EXPECT_EQ(Said(), "2 lines replaced, total " + Total());
    Click(id_bnCopy);
    EXPECT_EQ(Said(), "3 lines copied");
    ClickLines({2});
    Click(id_bnCopy);
    EXPECT_EQ(Said(), "1 line copied");
    Generate("1");
    EXPECT_EQ(Said(), "1 item, total " + Total());
}

struct RefusalCase {
    const char* name;
    const char* quantity;
    int button;
    const char* said;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class Refusals : public Announcements, public testing::WithParamInterface<RefusalCase> {};

// Input that a command refuses changes nothing, as before, but sounds the beep and says why.
TEST_P(Refusals, BeepAndSayWhy) {
    const RefusalCase& c = GetParam();
    Generate("3");
    const std::vector<std::string> before = Lines();
    const int beeps = BeepCount();
    TypeQuantity(c.quantity);
    Click(c.button);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(Lines(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Refusals,
    testing::Values(
        RefusalCase{"Letter", "x", id_Retry, "not a quantity: type a whole number from 0 to 65535"},
        RefusalCase{"TooLarge", "99999", id_Retry,
                    "not a quantity: type a whole number from 0 to 65535"},
        RefusalCase{"Empty", "", id_Retry, "not a quantity: type a whole number from 0 to 65535"},
        RefusalCase{"DeleteNothing", "3", id_bnDelete, "no line is selected"},
        RefusalCase{"ReplaceNothing", "3", id_bnReplace, "no line is selected"}),
    vlor::test::ByName());

// Choosing the kind by its key leaves the focus where it is, so the choice is said; so is a
// roll of the dice and the quantity it hands over.
TEST_F(Announcements, KindKeysAndDiceSayWhatTheyDid) {
    Click(id_bnCopy);
    QTest::keyClick(WidgetOf(Window()), Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(Said(), "Jewels chosen");
    QTest::keyClick(WidgetOf(Window()), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(Said(), "Gems chosen");
    std::string rolled;
    std::string total;
    WithModal([&] { Click(id_bnDice); },
              [&](HWND dialog) {
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Retry)), Qt::LeftButton);
                  rolled = SaidBy(dialog);
                  total = ::Text(dialog, id_tb_MdNresult);
                  QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_OK)), Qt::LeftButton);
              });
    EXPECT_EQ(rolled, "2 dice of 6 sides, total " + total);
    EXPECT_EQ(Said(), "Quantity " + total);
}

// After a change, a row stands for the line now at its place, and is a row made anew, so that
// no screen reader takes it for the row it already had.
TEST_F(Announcements, RowsAreMadeAnewForTheLinesAfterAChange) {
    Generate("4");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Control(id_lbItemization));
    ASSERT_NE(face, nullptr);
    QAccessibleInterface* rowBefore = face->child(1);
    ASSERT_NE(rowBefore, nullptr);
    const QAccessible::Id idBefore = QAccessible::uniqueId(rowBefore);
    ClickLines({1});
    Click(id_bnDelete);
    QAccessibleInterface* rowAfter = face->child(1);
    ASSERT_NE(rowAfter, nullptr);
    EXPECT_NE(QAccessible::uniqueId(rowAfter), idBefore);
    EXPECT_EQ(rowAfter->text(QAccessible::Name).toStdString(), SpokenLine(Lines()[1]));
}

} // namespace
