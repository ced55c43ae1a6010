#include "MainWindowTest.h"

#include "BorStatic.h"
#include "ListBox.h"
#include "QtAccess.h"
#include "Random.h"
#include "StringTable.h"
#include "TGem.h"
#include "TJewel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>

#include <array>
#include <set>
#include <string>
#include <vector>

// These tests run at the screen's own scale and, as a second ctest entry, at twice it.
namespace {

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        fields.push_back(line.substr(from, tab - from));
    fields.push_back(line.substr(from));
    return fields;
}

// The distinct lines of many items of one kind, drawn from fixed seeds.
template <class Generator, double (Generator::*get)(std::span<char>)>
std::set<std::string> SampleLines(int count) {
    std::set<std::string> lines;
    Generator generator;
    RandSeed = 20261222u;
    std::array<char, 128> buffer{};
    for (int i = 0; i < count; ++i) {
        (generator.*get)(buffer);
        lines.insert(buffer.data());
    }
    return lines;
}

// Where each field of a line starts, by the list's tab rule: the first stop past the end of the
// field before.
std::vector<int> FieldStarts(const std::vector<std::string>& fields, const QFontMetrics& metrics,
                             const std::vector<int>& stops) {
    std::vector<int> starts;
    int x = 0;
    for (const std::string& field : fields) {
        starts.push_back(x);
        const int end = x + metrics.horizontalAdvance(QString::fromLatin1(field.c_str()));
        int next = -1;
        for (int stop : stops)
            if (stop > end) {
                next = stop;
                break;
            }
        x = next < 0 ? end + 1000 : next;
    }
    return starts;
}

// Starts of the runs of ink along a row of pixels, runs closer than gap joined; in device
// pixels.
std::vector<int> InkStarts(const QImage& image, int gap) {
    std::vector<int> starts;
    int lastInk = -gap - 1;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) ink = qGray(image.pixel(x, y)) < 96;
        if (!ink) continue;
        if (x - lastInk > gap) starts.push_back(x);
        lastInk = x;
    }
    return starts;
}

class Columns : public MainWindowTest {
protected:
    ListBox* List() const { return dynamic_cast<ListBox*>(Control(id_lbItemization)); }
    BorStatic* Header() const { return dynamic_cast<BorStatic*>(Control(id_tbItemHeader)); }
    // The list's columns in the header's coordinates.
    std::vector<int> ColumnsInHeader() const {
        const QWidget* top = WidgetOf(Window());
        const int left = List()->mapTo(top, QPoint(List()->TextLeft(), 0)).x() -
                         Header()->mapTo(top, QPoint(0, 0)).x();
        std::vector<int> columns;
        for (int stop : List()->TabStops()) columns.push_back(left + stop);
        return columns;
    }
};

} // namespace

// The window is drawn in the face the program carries, so it has one size everywhere.
TEST_F(Columns, AreDrawnInTheShippedFace) {
    ASSERT_NE(List(), nullptr);
    EXPECT_EQ(QFontInfo(List()->font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(Header()->font()).family(), QStringLiteral("Liberation Sans"));
    const QWidget* top = WidgetOf(Window());
    EXPECT_EQ(top->size(), QSize(496, 349));
}

// Every field of every line starts at its column's stop. A jewel kind stored with a tab gets an
// empty field at the second stop; the others are long enough to run past it, so that their
// advance still lands in the Adv. column.
TEST_F(Columns, EveryGeneratedLineKeepsItsFieldsInTheirColumns) {
    ASSERT_NE(List(), nullptr);
    const std::vector<int> stops = List()->TabStops();
    ASSERT_EQ(stops.size(), 4u);
    const QFontMetrics metrics(List()->font(), List()->viewport());

    std::set<std::string> gems = SampleLines<TGem, &TGem::GetGem>(200000);
    // Every category and name of the string table as well, in a line with the widest numbers.
    for (unsigned category = ids_GemRow; category <= 6 * ids_GemRow; category += ids_GemRow)
        for (unsigned id = category + 1; id < category + ids_GemRow; ++id)
            if (auto name = resources::FindString(id))
                gems.insert("  250000.0\t" + std::string(*resources::FindString(category)) + "\t" +
                            std::string(*name) + "\t-5\t  1.0");
    for (const std::string& line : gems) {
        const std::vector<std::string> fields = Fields(line);
        ASSERT_EQ(fields.size(), 5u) << line;
        const std::vector<int> starts = FieldStarts(fields, metrics, stops);
        for (std::size_t f = 1; f < 5; ++f)
            EXPECT_EQ(starts[f], stops[f - 1]) << "field " << f << " of \"" << line << "\"";
    }

    std::set<std::string> jewels = SampleLines<TJewel, &TJewel::GetJewel>(100000);
    for (unsigned id = ids_JewelKinds + 1; id <= ids_JewelKinds + 7; ++id)
        jewels.insert("    640000\t" + std::string(*resources::FindString(id)) + "\t6\t640000");
    std::set<std::string> kinds;
    for (const std::string& line : jewels) {
        std::vector<std::string> fields = Fields(line);
        ASSERT_TRUE(fields.size() == 4u || fields.size() == 5u) << line;
        kinds.insert(fields[1]);
        const std::vector<int> starts = FieldStarts(fields, metrics, stops);
        EXPECT_EQ(starts[1], stops[0]) << line;
        if (fields.size() == 5u) {
            EXPECT_EQ(starts[2], stops[1]) << line;
        }
        EXPECT_EQ(starts[fields.size() - 2], stops[2]) << "Adv. of \"" << line << "\"";
        EXPECT_EQ(starts[fields.size() - 1], stops[3]) << "Adj. of \"" << line << "\"";
    }
    EXPECT_EQ(kinds.size(), 7u);
}

// The header keeps the exact texts of strings 4 and 5 and draws each word after the first over
// its column, as the pixels show it: within 4 pixels of the column's stop.
TEST_F(Columns, HeaderWordsStandOverTheirColumns) {
    ASSERT_NE(Header(), nullptr);
    struct Case {
        bool jewels;
        unsigned string;
        std::vector<std::size_t> columns; // of the words after "Value"
    };
    for (const Case& c : {Case{false, 4, {0, 1, 2, 3}}, Case{true, 5, {0, 2, 3}}}) {
        if (c.jewels) Click(id_rbJewels);
        Generate("3");
        EXPECT_EQ(Header()->Text(), std::string(*resources::FindString(c.string)));
        EXPECT_EQ(Header()->text().toStdString(), std::string(*resources::FindString(c.string)));

        const std::vector<int> columns = ColumnsInHeader();
        const QPixmap picture = Header()->grab();
        const double scale = picture.devicePixelRatio();
        // A blank is 3 or 4 pixels wide, the gaps between the header's words many times that.
        const std::vector<int> ink = InkStarts(picture.toImage(), static_cast<int>(8 * scale));
        ASSERT_EQ(ink.size(), c.columns.size() + 1) << "string " << c.string;
        for (std::size_t w = 0; w < c.columns.size(); ++w) {
            const double x = ink[w + 1] / scale;
            EXPECT_NEAR(x, columns[c.columns[w]], 4.0)
                << "word " << w + 1 << " of string " << c.string << " at scale " << scale;
        }
    }
}
