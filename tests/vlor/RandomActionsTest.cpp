// Long runs of random user actions through the real widgets, each followed by checks of the whole
// window against a tally kept by the test: the list's lines and their order, the selection, the
// total, the quantity field, the header and the clipboard. A failure names its seed and the index
// of the action, and the run from that seed repeats it exactly.
#include "MainWindowTest.h"

#include "CaseName.h"
#include "HelpViewer.h"
#include "ItemLine.h"
#include "QtAccess.h"
#include "Random.h"
#include "ResourceIds.h"
#include "TGem.h"
#include "TJewel.h"
#include "WinApi.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kActions = 2500;

// The index is a button's offset from id_rb_d2, so the order must follow those ids: offset 3
// stands for 8 sides.
constexpr std::array<int, 9> kSides = {2, 4, 6, 8, 10, 12, 20, 30, 100};

// Draws of its own from a seed, copyable: a copy made before a command answers the same draws
// as the window will get, so the test knows the coming lines.
class SeededDraws : public DrawSource {
public:
    explicit SeededDraws(std::uint64_t seed) : state_(seed) {}
    // Each call advances the state, wrapping modulo 2^64, and scales its upper 32 bits to 0..n-1.
    // An upper half of 0x80000000 with n = 6 gives 3, and n = 0 gives 0. Two copies stay in step
    // just as long as both are asked the same draws in the same order.
    std::uint16_t Draw(std::uint16_t n) override {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint16_t>(((state_ >> 32) * n) >> 32);
    }

private:
    std::uint64_t state_;
};

// Installs a draw source for the length of a block and puts the earlier one back at its end. The
// scopes nest: Run holds one for the whole run and NewLines lays a short one over it. The source
// must outlive the scope.
class DrawsInScope {
public:
    // The initializer saves the current source before the body replaces it.
    explicit DrawsInScope(DrawSource& source) : before_(detail::drawSource) {
        SetDrawSource(&source);
    }
    ~DrawsInScope() { SetDrawSource(before_); }
    // A copy would restore the earlier source a second time, at the wrong moment.
    DrawsInScope(const DrawsInScope&) = delete;
    DrawsInScope& operator=(const DrawsInScope&) = delete;

private:
    DrawSource* before_;
};

std::string DialogText(HWND dialog, int id) {
    char buffer[256] = {};
    GetDlgItemText(dialog, id, buffer, static_cast<int>(sizeof buffer));
    return buffer;
}

// Replaces a field's text by typing it.
void TypeInto(QWidget* field, const std::string& text) {
    field->setFocus();
    // Selecting everything before Delete clears the old text wherever the cursor stood; an empty
    // text then leaves the field empty.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

// A number as dialog fields read it: blanks, digits, blanks, at most 65535.
std::optional<long> FieldNumber(std::string_view s, long largest = 65535) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    // Nothing but blanks is no number, which differs from a typed 0.
    if (s.empty()) return std::nullopt;
    long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after every digit keeps the value from overflowing, however long the text:
        // "70000" fails at its last digit, while "00003" passes as 3.
        if (value > largest) return std::nullopt;
    }
    return value;
}

// Splits a line at its tabs and keeps empty fields, so "a\t\tb" gives three. An empty line gives
// none.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // getline reports no field after a final tab, so the empty one is added here: "a\t" gives "a"
    // and "".
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

std::string Text(unsigned id) {
    const PaddedText* text = FindPaddedText(id);
    return text ? std::string(text->View()) : std::string();
}

bool RightAligned(const std::string& field, const std::string& number) {
    // The size test has to come first. Both callers pass the tail of the field itself as the
    // number, so in a field of 10 characters the subtraction cannot wrap below zero.
    return field.size() == 10 && field == std::string(10 - number.size(), ' ') + number;
}

bool Digits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether a line is one a gem could have: its value, a category and a name of that category,
// an advance of -5..7 and a factor of the tables.
bool GemLine(const std::string& line) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() != 5) return false;
    const std::string value = f[0].substr(f[0].find_first_not_of(' '));
    const std::size_t point = value.find('.');
    // The point must be the last character but one, which means exactly one decimal: in "0.3" it
    // stands at 1 and the size is 3.
    if (!RightAligned(f[0], value) || point == std::string::npos || point + 2 != value.size() ||
        !Digits(value.substr(0, point)) || !Digits(value.substr(point + 1)))
        return false;
    // The number of names in each category. Category n has its own text at ids_GemRow * n and its
    // names at the ids right after it, so a name counts only together with its own category: for n
    // = 2, offsets 1 to 13.
    constexpr std::array<unsigned, 6> sizes = {12, 13, 10, 6, 9, 5};
    bool named = false;
    for (unsigned n = 1; n <= sizes.size(); ++n)
        if (f[1] == Text(ids_GemRow * n))
            for (unsigned i = 1; i <= sizes[n - 1]; ++i)
                named = named || f[2] == Text(ids_GemRow * n + i);
    // Factors are compared as text, with their padding to five characters; the set is built once
    // because every listed line is tested after each action.
    static const std::set<std::string> factors = {"  0.6", "  0.7", "  0.8", "  0.9",
                                                  "  1.0", "  1.1", "  1.2", "  1.3",
                                                  "  1.4", "  1.5", "  1.6", "  2.0"};
    // The sign is handled by hand because Digits refuses it: "-5" to "-1" pass, "-0" and "-6" do
    // not.
    const bool advance = f[3] == "0" || (Digits(f[3]) && std::stoi(f[3]) <= 7) ||
                         (f[3].size() == 2 && f[3][0] == '-' && f[3][1] >= '1' && f[3][1] <= '5');
    return named && advance && factors.count(f[4]) == 1;
}

// Whether a line is one a jewel could have: its whole value, a kind (with the empty field after
// the kinds that end in a tab), 0..6 upgrades and a bonus of 0 or 5000 doubled up to 7 times.
bool JewelLine(const std::string& line) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() != 4 && f.size() != 5) return false;
    const std::string value = f[0].substr(f[0].find_first_not_of(' '));
    if (!RightAligned(f[0], value) || !Digits(value)) return false;
    bool kind = false;
    for (unsigned id = ids_JewelKinds + 1; id <= ids_JewelKinds + 7; ++id) {
        std::string text = Text(id);
        // A kind text ending in a tab, followed by the line's own separator, makes an empty third
        // field. Such a line has five fields, the others four.
        const bool tabbed = !text.empty() && text.back() == '\t';
        if (tabbed) text.pop_back();
        kind =
            kind || (f[1] == text && f.size() == (tabbed ? 5u : 4u) && (!tabbed || f[2].empty()));
    }
    // Counted from the end, so that both line shapes find the same two fields.
    const std::string& advance = f[f.size() - 2];
    const std::string& bonus = f.back();
    bool bonusOk = bonus == "0";
    for (long b = 5000; b <= 640000; b *= 2) bonusOk = bonusOk || bonus == std::to_string(b);
    return kind && advance.size() == 1 && advance[0] >= '0' && advance[0] <= '6' && bonusOk;
}

// The value a line shows, in tenths.
long long Tenths(const std::string& line) {
    const std::string value = Fields(line).at(0);
    const std::size_t point = value.find('.');
    // A value without a point is whole: "1200" gives 12000 tenths, while "0.3" gives 3. Whole
    // tenths keep the sums exact.
    if (point == std::string::npos) return std::stoll(value) * 10;
    return std::stoll(value.substr(0, point)) * 10 + (value[point + 1] - '0');
}

// The total field's text for a total in tenths: one decimal, right-aligned in 10 characters.
std::string TotalText(long long tenths) {
    std::string text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
    // The condition keeps the unsigned subtraction from wrapping when the text is longer than 10
    // characters; such a text stays unpadded. A total of 0 becomes "0.0" after seven blanks,
    // unlike the plain "0" a new window shows.
    return std::string(text.size() < 10 ? 10 - text.size() : 0, ' ') + text;
}

// What the window should show, kept apart from it.
struct Tally {
    std::vector<std::string> lines; // ascending
    // Indices into lines, so any change to the lines must clear or use them up first.
    std::set<int> selected;
    std::string total = "0";
    // The text as typed, not its value, since the field keeps even what is no number.
    std::string quantity;
    bool gems = true;
    // Follows the kind last generated, not the kind chosen: choosing jewels or replacing lines
    // leaves it as it was.
    unsigned header = ids_GemHeader;
    QString clipboard;
};

class RandomActions : public MainWindowTest, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    void Run(std::uint64_t seed);

private:
    // One action, chosen by the random engine; returns its description.
    std::string Act();
    void Check();

    // Foretells the lines of the coming command by drawing from a copy of draws_, whose own state
    // stays put for the window. It must run before the click that makes the window draw. As the
    // current state is copied every time, draws made by other actions in between do no harm.
    std::vector<std::string> NewLines(bool gems, std::size_t count) {
        SeededDraws copy = *draws_;
        DrawsInScope scope(copy);
        std::vector<std::string> lines;
        char buffer[128];
        if (gems) {
            TGem gem;
            // The step expression stores the buffer after the body has filled it.
            for (std::size_t i = 0; i < count; ++i, lines.emplace_back(buffer)) gem.GetGem(buffer);
        } else {
            TJewel jewel;
            for (std::size_t i = 0; i < count; ++i, lines.emplace_back(buffer))
                jewel.GetJewel(buffer);
        }
        return lines;
    }
    // Inserts by plain string order, the order Check demands of the list. The values are
    // right-aligned and a blank sorts before a digit, so smaller values come first.
    void Insert(const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            tally_.lines.insert(std::upper_bound(tally_.lines.begin(), tally_.lines.end(), line),
                                line);
    }
    // Adds the values as the lines show them, rounded to tenths, because that is what the total
    // field is held to.
    long long SumTenths() const {
        long long sum = 0;
        for (const std::string& line : tally_.lines) sum += Tenths(line);
        return sum;
    }
    void RemoveSelected() {
        for (auto it = tally_.selected.rbegin(); it != tally_.selected.rend(); ++it)
            tally_.lines.erase(tally_.lines.begin() + *it);
        tally_.selected.clear();
    }
    std::string TypeQuantity();
    std::string DiceDialog();
    // Gives 0..n-1; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

    // Chooses the actions and their details. The items come from draws_ instead, so foretelling
    // lines never shifts the sequence of actions.
    std::mt19937_64 engine_;
    std::optional<SeededDraws> draws_;
    Tally tally_;
};

std::string RandomActions::TypeQuantity() {
    // Not all of these are refused: " 7 ", "00003" and "0" are numbers to FieldNumber, while 65536
    // is just past its limit.
    static const char* const junk[] = {"",    "abc", "70000", "65536", "-1", "+5",
                                       "1e3", " 7 ", "00003", "3x",    "0"};
    std::string text;
    // Six in ten are small counts of 0 to 12, one in ten 13 to 72, and the rest come from the junk
    // list.
    const int kind = Pick(10);
    if (kind < 6)
        text = std::to_string(Pick(13));
    else if (kind < 7)
        text = std::to_string(13 + Pick(60));
    else
        text = junk[Pick(static_cast<int>(std::size(junk)))];
    // The qualified name reaches the typing helper of the base class, which this function hides.
    MainWindowTest::TypeQuantity(text);
    tally_.quantity = text;
    return "type the quantity \"" + text + "\"";
}

std::string RandomActions::DiceDialog() {
    std::string what = "dice dialog:";
    // Drawn before the dialog opens, because both the closing click and the returned description
    // need it.
    const bool ok = Pick(2) == 0;
    WithModal(
        [&] { Click(id_bnDice); },
        [&](HWND dialog) {
            // Asks the dialog which sides are in force rather than remembering clicks, since a
            // roll may come before any button was pressed. No checked button, or a custom field
            // that is no number, gives nothing.
            const auto checkedSides = [&]() -> std::optional<long> {
                if (SendDlgItemMessage(dialog, id_rb_dxxx, BM_GETCHECK, 0, 0) != 0)
                    return FieldNumber(DialogText(dialog, id_eb_nsides));
                for (int i = 8; i >= 0; --i)
                    if (SendDlgItemMessage(dialog, id_rb_d2 + i, BM_GETCHECK, 0, 0) != 0)
                        return kSides[static_cast<std::size_t>(i)];
                return std::nullopt;
            };
            for (int step = Pick(5); step > 0; --step) {
                switch (Pick(4)) {
                case 0: {
                    const std::string dice =
                        Pick(5) == 0 ? std::string(Pick(2) ? "x" : "") : std::to_string(Pick(7));
                    TypeInto(WidgetOf(GetDlgItem(dialog, id_eb_mdice)), dice);
                    what += " dice \"" + dice + "\"";
                    break;
                }
                case 1: {
                    // Offsets 0 to 8 match kSides; offset 9 lies past the fixed sides.
                    const int button = id_rb_d2 + Pick(10);
                    QTest::mouseClick(WidgetOf(GetDlgItem(dialog, button)), Qt::LeftButton);
                    what += " sides button " + std::to_string(button);
                    break;
                }
                case 2: {
                    const std::string custom = std::to_string(Pick(30));
                    TypeInto(WidgetOf(GetDlgItem(dialog, id_eb_nsides)), custom);
                    what += " custom \"" + custom + "\"";
                    break;
                }
                default: {
                    // The old result and both inputs are read before the click, so the roll is
                    // judged by what the dialog held when it was made.
                    const std::string before = DialogText(dialog, id_tb_MdNresult);
                    const std::optional<long> m = FieldNumber(DialogText(dialog, id_eb_mdice));
                    const std::optional<long> n = checkedSides();
                    QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_Retry)), Qt::LeftButton);
                    const std::string after = DialogText(dialog, id_tb_MdNresult);
                    what += " roll " + after;
                    if (!m || !n) {
                        EXPECT_EQ(after, before) << "a roll that cannot be made";
                    } else {
                        // A total may pass the usual limit of 65535, so the limit is raised: 65535
                        // dice of 65535 sides stay below 2^40.
                        const std::optional<long> total = FieldNumber(after, 1L << 40);
                        ASSERT_TRUE(total.has_value()) << after;
                        EXPECT_GE(*total, *m);
                        // Each die gives at least 1 and at most its sides, and 0 sides count as 1:
                        // three dice of 6 give 3 to 18, three of 0 give exactly 3.
                        EXPECT_LE(*total, *m * std::max(*n, 1L));
                    }
                }
                }
            }
            if (ok) {
                // Read while the dialog is still open. OK puts the result into the quantity field,
                // and a result that is no number is expected there as 0; Cancel leaves the
                // quantity alone.
                const std::optional<long> total =
                    FieldNumber(DialogText(dialog, id_tb_MdNresult), 1L << 40);
                tally_.quantity = std::to_string(total.value_or(0));
            }
            QTest::mouseClick(WidgetOf(GetDlgItem(dialog, ok ? id_OK : id_Cancel)), Qt::LeftButton);
        });
    return what + (ok ? " OK" : " Cancel");
}

std::string RandomActions::Act() {
    const int action = Pick(20);
    if (action < 3) return TypeQuantity();
    if (action < 5) {
        tally_.gems = Pick(2) == 0;
        Click(tally_.gems ? id_rbGems : id_rbJewels);
        return tally_.gems ? "choose gems" : "choose jewels";
    }
    if (action < 8) {
        const std::optional<long> quantity = FieldNumber(tally_.quantity);
        // The button is clicked either way; with an unreadable quantity nothing may change. A
        // quantity of 0 is valid and empties the list.
        if (quantity) {
            tally_.lines.clear();
            tally_.selected.clear();
            Insert(NewLines(tally_.gems, static_cast<std::size_t>(*quantity)));
            tally_.total = TotalText(SumTenths());
            tally_.header = tally_.gems ? ids_GemHeader : ids_JewelHeader;
        }
        Click(id_Retry);
        return "generate";
    }
    if (action < 12) {
        // Pick needs at least one line to choose from. Run still checks the window after this.
        if (tally_.lines.empty()) return "nothing to click";
        const int index = Pick(static_cast<int>(tally_.lines.size()));
        ClickLine(index);
        // A click toggles: erase returns 0 when the line was not selected, and then it is added.
        if (!tally_.selected.erase(index)) tally_.selected.insert(index);
        return "click line " + std::to_string(index);
    }
    if (action < 13) {
        // Without a selection even the total's text must stay, so a new window keeps its plain
        // "0".
        if (!tally_.selected.empty()) {
            RemoveSelected();
            tally_.total = TotalText(SumTenths());
        }
        Click(id_bnDelete);
        return "delete";
    }
    if (action < 14) {
        if (!tally_.selected.empty()) {
            // The count is taken before RemoveSelected clears the selection. The new lines are of
            // the kind chosen now, not the kind removed, so gems and jewels can end up in one
            // list.
            const std::vector<std::string> added = NewLines(tally_.gems, tally_.selected.size());
            RemoveSelected();
            Insert(added);
            tally_.total = TotalText(SumTenths());
        }
        Click(id_bnReplace);
        return "replace";
    }
    if (action < 16) {
        std::string text;
        if (tally_.selected.empty())
            for (const std::string& line : tally_.lines) text += line + "\r\n";
        else
            for (int index : tally_.selected)
                text += tally_.lines[static_cast<std::size_t>(index)] + "\r\n";
        // Copying from an empty list must leave the clipboard as it was.
        if (!text.empty()) tally_.clipboard = QString::fromLatin1(text);
        Click(id_bnCopy);
        return "copy";
    }
    if (action < 18) return DiceDialog();
    if (action < 19) {
        WithModal([&] { Click(id_About); },
                  [](HWND dialog) {
                      QTest::mouseClick(WidgetOf(GetDlgItem(dialog, id_OK)), Qt::LeftButton);
                  });
        return "About, closed";
    }
    Click(id_Help);
    // The viewer is closed at once so that the next action meets the main window alone.
    if (QWidget* help = HelpViewer::Window("")) help->close();
    Settle();
    return "help, closed";
}

void RandomActions::Check() {
    const std::vector<std::string> lines = Lines();
    // Order and form are tested before the comparison with the tally, so a failure names the
    // closest cause. An ASSERT leaves just this function; Run then sees it through HasFailure.
    ASSERT_TRUE(std::is_sorted(lines.begin(), lines.end())) << "the lines are out of order";
    for (const std::string& line : lines)
        ASSERT_TRUE(GemLine(line) || JewelLine(line)) << "not an item line: " << line;
    ASSERT_EQ(lines, tally_.lines) << "the list holds other lines than the tally";
    const std::vector<int> selected = Selected();
    // Compared as sets, so the order in which the window reports the selection does not matter.
    ASSERT_EQ(std::set<int>(selected.begin(), selected.end()), tally_.selected);
    ASSERT_EQ(MainWindowTest::Text(id_tbTotValue), tally_.total);
    ASSERT_EQ(MainWindowTest::Text(id_ebQnty), tally_.quantity);
    char header[128] = {};
    LoadString(HInstance, tally_.header, header, 127);
    ASSERT_EQ(MainWindowTest::Text(id_tbItemHeader), header);
    ASSERT_EQ(ClipboardText(), tally_.clipboard);
    // No action may leave a dialog open behind it.
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
}

void RandomActions::Run(std::uint64_t seed) {
    engine_.seed(seed);
    // The changed seed starts the item draws from another value than the action engine.
    draws_.emplace(seed ^ 0x9E3779B97F4A7C15ULL);
    DrawsInScope scope(*draws_);
    // A known text makes an unwanted change of the clipboard visible from the first action on.
    tally_.clipboard = "held before";
    SetClipboardText(tally_.clipboard);
    // The starting quantity is taken from the window, since the first action may already generate
    // from it.
    tally_.quantity = MainWindowTest::Text(id_ebQnty);
    std::vector<std::string> recent;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kActions; ++i) {
        const std::string what = Act();
        recent.push_back(what);
        // Keeps the last eight actions, the failing one included, for the message.
        if (recent.size() > 8) recent.erase(recent.begin());
        // Act can fail by itself, in a dice roll; the window is then not checked, so the first
        // failure stands alone.
        if (!HasFailure()) Check();
        if (HasFailure()) {
            std::string trail;
            for (const std::string& r : recent) trail += "\n  " + r;
            FAIL() << "seed " << seed << ", action " << i << " (" << what
                   << "); the last actions:" << trail;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("seed %llu: %d actions in %.1f s, %zu lines at the end\n",
                static_cast<unsigned long long>(seed), kActions, seconds, tally_.lines.size());
}

TEST_P(RandomActions, KeepTheWindowInStepWithTheTally) { Run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Seeds, RandomActions, ::testing::Values(1u, 20260101u, 4242424242u, 77u),
                         vlor::test::BySeed());

} // namespace
