// Hostile texts typed or pasted into the quantity field and the dice dialog's fields. Each field
// reads a number 0..65535, with blanks around it, or no number at all: a number is used whole
// and never wrapped, and no number changes nothing.
#include "MainWindowTest.h"

#include "QtAccess.h"
#include "ResourceIds.h"
#include "WinApi.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

struct HostileText {
    const char* name;
    std::string text;
    bool paste;                 // pasted from the clipboard rather than typed
    std::optional<long> number; // what the field reads; none for no number
};

const HostileText kTexts[] = {
    {"empty", "", false, std::nullopt},
    {"spaces", "   ", false, std::nullopt},
    {"plus sign", "+5", false, std::nullopt},
    {"leading space", " 5", false, 5},
    {"minus one", "-1", false, std::nullopt},
    {"zero", "0", false, 0},
    {"leading zeros", "00007", false, 7},
    {"largest", "65535", false, 65535},
    {"one past the largest", "65536", false, std::nullopt},
    {"twenty nines", "99999999999999999999", false, std::nullopt},
    {"exponent", "1e3", false, std::nullopt},
    {"arabic indic digits", "\u0663\u0664", true, std::nullopt},
    {"ten thousand digits", std::string(10000, '9'), true, std::nullopt},
    {"a digit and ten thousand blanks", "8" + std::string(9999, ' '), true, 8},
    {"control characters", "\x01\x02\x7f", true, std::nullopt},
    {"escape sequence", "5\x1b[2J", true, std::nullopt},
    {"zero byte cut",
     std::string("4\0"
                 "2",
                 3),
     true, std::nullopt},
};

enum class Field { Quantity, Dice, Sides };

void PrintTo(const std::tuple<HostileText, Field>& c, std::ostream* out) {
    *out << std::get<0>(c).name << " in field " << static_cast<int>(std::get<1>(c));
}

std::string DialogText(HWND dialog, int id) {
    char buffer[256] = {};
    GetDlgItemText(dialog, id, buffer, static_cast<int>(sizeof buffer));
    return buffer;
}

// Empties the field, then types or pastes the text into it.
void Enter(QWidget* field, const HostileText& c) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    if (c.paste) {
        QGuiApplication::clipboard()->setText(
            QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())));
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(field,
                         QString::fromLatin1(c.text.data(), static_cast<qsizetype>(c.text.size())));
    }
}

} // namespace

class HostileInput : public MainWindowTest,
                     public ::testing::WithParamInterface<std::tuple<HostileText, Field>> {};

TEST_P(HostileInput, GivesANumberOrChangesNothing) {
    const auto& [c, field] = GetParam();
    // Gems on the list under the gem header; then jewels are chosen, so that a generate shows
    // in the header as well as in the lines.
    Generate("3");
    Click(id_rbJewels);
    const std::vector<std::string> before = Lines();
    const std::string total = Text(id_tbTotValue);
    const std::string header = Text(id_tbItemHeader);

    if (field == Field::Quantity) {
        Enter(Control(id_ebQnty), c);
        Click(id_Retry);
        if (c.number) {
            EXPECT_EQ(Lines().size(), static_cast<std::size_t>(*c.number));
            EXPECT_NE(Text(id_tbItemHeader), header);
        } else {
            EXPECT_EQ(Lines(), before);
            EXPECT_EQ(Text(id_tbTotValue), total);
            EXPECT_EQ(Text(id_tbItemHeader), header);
        }
        return;
    }

    std::string shown;
    std::string rolled;
    WithModal(
        [&] { Click(id_bnDice); },
        [&](HWND dialog) {
            if (field == Field::Sides) {
                QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_rb_dxxx)), Qt::LeftButton);
                SetDlgItemText(dialog, id_eb_mdice, "2");
            }
            Enter(WidgetOf(GetDlgItem(dialog, field == Field::Dice ? id_eb_mdice : id_eb_nsides)),
                  c);
            shown = DialogText(dialog, id_tb_MdNresult);
            QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Retry)), Qt::LeftButton);
            rolled = DialogText(dialog, id_tb_MdNresult);
            QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Cancel)), Qt::LeftButton);
        });
    if (!c.number) {
        EXPECT_EQ(rolled, shown) << "no number rolls nothing";
    } else {
        // m dice of n sides show m..m*n; sides 0 roll ones.
        const long m = field == Field::Dice ? *c.number : 2;
        const long n = field == Field::Dice ? 6 : std::max(*c.number, 1L);
        const long value = std::stol(rolled);
        EXPECT_EQ(rolled, std::to_string(value)) << "a plain number";
        EXPECT_GE(value, m);
        EXPECT_LE(value, m * n);
    }
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(Text(id_tbTotValue), total);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

std::string CaseName(const ::testing::TestParamInfo<std::tuple<HostileText, Field>>& info) {
    static const char* const fields[] = {"Quantity", "Dice", "Sides"};
    std::string name = fields[static_cast<int>(std::get<1>(info.param))] + std::string("_") +
                       std::get<0>(info.param).name;
    for (char& ch : name)
        if (ch == ' ') ch = '_';
    return name;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Texts, HostileInput,
                         ::testing::Combine(::testing::ValuesIn(kTexts),
                                            ::testing::Values(Field::Quantity, Field::Dice,
                                                              Field::Sides)),
                         CaseName);
