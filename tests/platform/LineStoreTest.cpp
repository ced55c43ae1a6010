/*
 * Runs the same random operations on LineStore and on a plain sorted vector, and compares the two.
 * Results of adding and removing are compared at each step, the whole contents now and then and
 * once at the end. The model has to be changed in step with the store, because one missed change
 * makes later indexes disagree. Fixed cases then cover deleting through shifting indexes, the byte
 * order of lines and a list of 65535 lines.
 */
#include "platform/LineStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// The plain model of a sorted multiple-selection list: a vector kept sorted, equal lines in the
// order they came.
struct ReferenceList {
    struct Line {
        std::string text;
        bool selected = false;
    };
    std::vector<Line> lines;

    int Add(const std::string& text) {
        // upper_bound finds the first line greater than the text, so a new line goes after its
        // equals. With "a", "b", "b", "c" held, adding "b" gives index 3.
        auto at = std::upper_bound(lines.begin(), lines.end(), text,
                                   [](const std::string& t, const Line& l) { return t < l.text; });
        // Taken before the insert, which invalidates the iterator.
        const int index = static_cast<int>(at - lines.begin());
        lines.insert(at, Line{text, false});
        return index;
    }
};

std::string RandomLine(std::mt19937& random) {
    // Few distinct values, so that equal lines and shared prefixes are common.
    std::uniform_int_distribution<int> value(0, 40);
    std::uniform_int_distribution<int> tail(0, 3);
    std::string line = std::to_string(value(random));
    // Right-aligns the number in ten columns: 7 gets nine blanks, 40 gets eight. The subtraction
    // cannot wrap, as the number has two digits at most.
    line.insert(0, 10 - line.size(), ' ');
    line += '\t';
    line += std::string(static_cast<std::size_t>(tail(random)), 'x');
    return line;
}

void ExpectSame(const LineStore& store, const ReferenceList& reference) {
    // A differing count ends this function, because the loops below index the model by the store's
    // count. The calling test still goes on.
    ASSERT_EQ(store.Count(), static_cast<int>(reference.lines.size()));
    int selected = 0;
    for (int i = 0; i < store.Count(); ++i) {
        EXPECT_EQ(store.Text(i), reference.lines[i].text) << "line " << i;
        EXPECT_EQ(store.Selected(i), reference.lines[i].selected) << "line " << i;
        selected += reference.lines[i].selected ? 1 : 0;
    }
    EXPECT_EQ(store.SelectedCount(), selected);
    // The extra slot keeps data() pointing at an element when nothing is selected, and -1 can
    // never pass for an index.
    std::vector<int> indexes(static_cast<std::size_t>(selected) + 1, -1);
    EXPECT_EQ(store.SelectedIndexes(indexes.data(), selected), selected);
    int k = 0;
    for (int i = 0; i < store.Count(); ++i)
        if (reference.lines[i].selected) {
            EXPECT_EQ(indexes[static_cast<std::size_t>(k++)], i);
        }
}

class LineStoreProperty : public testing::TestWithParam<unsigned> {};

TEST_P(LineStoreProperty, AgreesWithASortedVectorOverRandomOperations) {
    std::mt19937 random(GetParam());
    LineStore store;
    ReferenceList reference;
    std::uniform_int_distribution<int> operation(0, 99);
    for (int step = 0; step < 4000; ++step) {
        const int op = operation(random);
        const int count = static_cast<int>(reference.lines.size());
        // Both ends lie outside the list, so bad indexes are tried too; for an empty list the draw
        // is -1 or 0, and neither is valid.
        std::uniform_int_distribution<int> anyIndex(-1, count);
        if (op < 50) {
            const std::string line = RandomLine(random);
            ASSERT_EQ(store.Add(line), reference.Add(line));
        } else if (op < 70) {
            const int index = anyIndex(random);
            const bool valid = index >= 0 && index < count;
            // A bad index has to be refused with false, and the model then stays as it is.
            ASSERT_EQ(store.Remove(index), valid);
            if (valid) reference.lines.erase(reference.lines.begin() + index);
        } else if (op < 92) {
            const int index = anyIndex(random);
            if (index >= 0 && index < count) {
                const bool on = (op % 2) == 0;
                store.Select(index, on);
                reference.lines[static_cast<std::size_t>(index)].selected = on;
            }
        } else if (op < 96) {
            // 92 and 94 select every line, 93 and 95 deselect them.
            const bool on = op % 2 == 0;
            store.SelectAll(on);
            for (auto& line : reference.lines) line.selected = on;
        } else if (op < 97) {
            store.Clear();
            reference.lines.clear();
        } else {
            ExpectSame(store, reference);
        }
    }
    ExpectSame(store, reference);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LineStoreProperty, testing::Values(1u, 7u, 2024u, 65535u));

TEST(LineStore, DeletingSelectedLinesInTheDeleteCommandsOrderLeavesTheOthers) {
    LineStore store;
    for (const char* line : {"f", "a", "c", "e", "b", "d"}) store.Add(line);
    for (int index : {1, 3, 4}) store.Select(index, true);
    std::vector<int> selected(3);
    ASSERT_EQ(store.SelectedIndexes(selected.data(), 3), 3);
    // Each removal moves the later lines down by one, so the i-th index is lowered by i: 1, 3, 4
    // become 1, 2, 2, which removes "b", "d" and "e".
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(store.Remove(selected[static_cast<std::size_t>(i)] - i));
    ASSERT_EQ(store.Count(), 3);
    EXPECT_EQ(store.Text(0), "a");
    EXPECT_EQ(store.Text(1), "c");
    EXPECT_EQ(store.Text(2), "f");
    EXPECT_EQ(store.SelectedCount(), 0);
}

TEST(LineStore, OrdersByBytesNotByLocale) {
    LineStore store;
    // The last line is the byte 233. Compared as a signed char it would be -23 and come first.
    for (const char* line : {"b", "B", "a", " z", "\xe9"}) store.Add(line);
    const std::vector<std::string> expected{" z", "B", "a", "b", "\xe9"};
    for (int i = 0; i < store.Count(); ++i)
        EXPECT_EQ(store.Text(i), expected[static_cast<std::size_t>(i)]);
}

TEST(LineStore, HoldsEveryLineOneGenerateCanAskFor) {
    LineStore store;
    // 7919 shares no factor with 65535, so each number from 0 to 65534 comes once, in scattered
    // order. The largest product is about 519 million, which fits an int.
    for (int i = 0; i < 65535; ++i) store.Add(std::to_string((i * 7919) % 65535));
    ASSERT_EQ(store.Count(), 65535);
    for (int i = 1; i < store.Count(); ++i) ASSERT_LE(store.Text(i - 1), store.Text(i));
    store.SelectAll(true);
    for (int i = 0; i < 65535; ++i) ASSERT_TRUE(store.Remove(0));
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.SelectedCount(), 0);
}

} // namespace
