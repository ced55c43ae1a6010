/*
 * Checks the sorted line store against a simple model. The property tests apply the same random
 * operations to a LineStore and a ReferenceList, compare the results as they go and the full
 * contents through ExpectSame now and then and at the end. The tests after them pin down single
 * rules: which removals are refused, how long a batch's text lives, byte order and the largest
 * size.
 */
#include "LineStore.h"
#include "CaseName.h"
#include "LineBatch.h"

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
        // The place behind all equal lines, so that these keep the order they came in: "b" added
        // to a, b, b, c goes to index 3.
        auto at = std::upper_bound(lines.begin(), lines.end(), text,
                                   [](const std::string& t, const Line& l) { return t < l.text; });
        const int index = static_cast<int>(at - lines.begin());
        lines.insert(at, Line{text, false});
        return index;
    }
};

// Gives a number right-aligned in ten characters, a tab and up to three x, so 41 values with 4
// tails make 164 different lines.
std::string RandomLine(std::mt19937& random) {
    // Few distinct values, so that equal lines and shared prefixes are common.
    std::uniform_int_distribution<int> value(0, 40);
    std::uniform_int_distribution<int> tail(0, 3);
    std::string line = std::to_string(value(random));
    // The numbers have one or two digits, so the count of blanks stays positive.
    line.insert(0, 10 - line.size(), ' ');
    line += '\t';
    line += std::string(static_cast<std::size_t>(tail(random)), 'x');
    return line;
}

void ExpectSame(const LineStore& store, const ReferenceList& reference) {
    // The loops below use the store's count to index the model, so a difference has to end the
    // check here.
    ASSERT_EQ(store.Count(), static_cast<int>(reference.lines.size()));
    int selected = 0;
    for (int i = 0; i < store.Count(); ++i) {
        const auto& line = reference.lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(store.Text(i), line.text) << "line " << i;
        EXPECT_EQ(store.Selected(i), line.selected) << "line " << i;
        selected += line.selected ? 1 : 0;
    }
    EXPECT_EQ(store.SelectedCount(), selected);
    // One place more than needed keeps the array from being empty when nothing is selected.
    std::vector<int> indexes(static_cast<std::size_t>(selected) + 1, -1);
    EXPECT_EQ(store.SelectedIndexes(indexes.data(), selected), selected);
    int k = 0;
    for (int i = 0; i < store.Count(); ++i)
        if (reference.lines[static_cast<std::size_t>(i)].selected) {
            EXPECT_EQ(indexes[static_cast<std::size_t>(k++)], i);
        }
}

// The parameter is the seed of the random numbers, so a failing case can be run again with the
// same operations.
class LineStoreProperty : public testing::TestWithParam<unsigned> {};

TEST_P(LineStoreProperty, AgreesWithASortedVectorOverRandomOperations) {
    std::mt19937 random(GetParam());
    LineStore store;
    ReferenceList reference;
    // One draw in a hundred decides the step: 50 add, 20 remove, 22 select or deselect one line, 4
    // do so for all, 1 clears and 3 compare everything.
    std::uniform_int_distribution<int> operation(0, 99);
    for (int step = 0; step < 4000; ++step) {
        const int op = operation(random);
        const int count = static_cast<int>(reference.lines.size());
        // Reaches one past either end of the list, so Remove also gets -1 and the count itself,
        // which it must refuse without a change.
        std::uniform_int_distribution<int> anyIndex(-1, count);
        if (op < 50) {
            const std::string line = RandomLine(random);
            ASSERT_EQ(store.Add(line), reference.Add(line));
        } else if (op < 70) {
            const int index = anyIndex(random);
            const bool valid = index >= 0 && index < count;
            ASSERT_EQ(store.Remove(index), valid);
            if (valid) reference.lines.erase(reference.lines.begin() + index);
        } else if (op < 92) {
            const int index = anyIndex(random);
            if (index >= 0 && index < count) {
                // The same draw picks the direction: the even half of the range selects and the
                // odd half deselects.
                const bool on = (op % 2) == 0;
                store.Select(index, on);
                reference.lines[static_cast<std::size_t>(index)].selected = on;
            }
        } else if (op < 96) {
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

// The seeds serve every test of this suite, including the one that follows.
INSTANTIATE_TEST_SUITE_P(Seeds, LineStoreProperty, testing::Values(1u, 7u, 2024u, 65535u),
                         vlor::test::BySeed());

// A batch puts its lines where that many Adds would, and lines removed together go as they
// would one by one; the followed line's index moves as the Adds would move it.
TEST_P(LineStoreProperty, BatchesAgreeWithOneLineAtATime) {
    std::mt19937 random(GetParam());
    LineStore store;
    ReferenceList reference;
    std::uniform_int_distribution<int> operation(0, 99);
    for (int step = 0; step < 600; ++step) {
        const int op = operation(random);
        const int count = static_cast<int>(reference.lines.size());
        if (op < 45) {
            // Small batches among many lines take the one-by-one way, large ones the merge.
            const int size = std::uniform_int_distribution<int>(0, op < 15 ? 3 : 200)(random);
            // The followed index may be -1, for none, or lie a little past the last line.
            int follow = std::uniform_int_distribution<int>(-1, count + 2)(random);
            if (count == 0) follow = -1;
            LineBatch batch;
            batch.Reserve(static_cast<std::size_t>(size), 127);
            // Works out the followed index by hand. With none given, the first line added is
            // followed, and each later line that lands at or before it moves it up by one. Adding
            // "b", "a" and "c" to an empty list gives 0, then 1, and "c" behind it changes
            // nothing.
            int expected = follow;
            for (int i = 0; i < size; ++i) {
                const std::string line = RandomLine(random);
                batch.Append(line);
                const int index = reference.Add(line);
                if (i == 0 && follow < 0)
                    expected = index;
                else if (index <= expected)
                    ++expected;
            }
            const int result = store.AddBatch(batch, follow);
            // Only a batch with lines in it has its result checked.
            if (size > 0) {
                ASSERT_EQ(result, expected);
            }
            // The store leaves the batch empty after taking its lines.
            ASSERT_EQ(batch.Count(), 0u);
        } else if (op < 65) {
            std::vector<int> indexes;
            // Each line is picked with a chance of one in every + 1, so anything from about half
            // the lines to one in 41 goes. The loop collects them in rising order without repeats,
            // as RemoveMany demands.
            const int every = std::uniform_int_distribution<int>(1, 40)(random);
            for (int i = 0; i < count; ++i)
                if (std::uniform_int_distribution<int>(0, every)(random) == 0) indexes.push_back(i);
            ASSERT_TRUE(store.RemoveMany(indexes.data(), static_cast<int>(indexes.size())));
            // The model erases from the back, because erasing a line in front would shift the
            // indexes still to come.
            for (auto at = indexes.rbegin(); at != indexes.rend(); ++at)
                reference.lines.erase(reference.lines.begin() + *at);
        } else if (op < 85) {
            // An index equal to the count means no line and is skipped, which also covers an empty
            // list.
            const int index = std::uniform_int_distribution<int>(0, count)(random);
            if (index < count) {
                store.Select(index, true);
                reference.lines[static_cast<std::size_t>(index)].selected = true;
            }
        } else if (op < 92) {
            const std::string line = RandomLine(random);
            ASSERT_EQ(store.Add(line), reference.Add(line));
        } else if (op < 93) {
            store.Clear();
            reference.lines.clear();
        } else {
            ExpectSame(store, reference);
        }
    }
    ExpectSame(store, reference);
}

TEST(LineStore, RemovingManyRefusesIndexesOutOfOrderOrRangeAndKeepsEveryLine) {
    LineStore store;
    for (const char* line : {"a", "b", "c", "d"}) store.Add(line);
    const std::vector<std::vector<int>> refused{{2, 1}, {1, 1}, {0, 4}, {-1, 2}};
    for (const std::vector<int>& indexes : refused) {
        EXPECT_FALSE(store.RemoveMany(indexes.data(), static_cast<int>(indexes.size())));
        EXPECT_EQ(store.Count(), 4);
    }
    // A null array is refused when it should hold an index and accepted when the count is 0.
    EXPECT_FALSE(store.RemoveMany(nullptr, 1));
    EXPECT_TRUE(store.RemoveMany(nullptr, 0));
    const int all[] = {0, 1, 2, 3};
    EXPECT_TRUE(store.RemoveMany(all, 4));
    EXPECT_EQ(store.Count(), 0);
    // A store emptied this way must still take new lines.
    store.Add("e");
    EXPECT_EQ(store.Text(0), "e");
}

// Lines of a batch keep their text after the batch and every other line of it have gone.
TEST(LineStore, BatchLinesOutliveTheirBatchAndTheirNeighbours) {
    LineStore store;
    {
        LineBatch batch;
        batch.Reserve(3, 127);
        for (const char* line : {"same", "other", "same"}) batch.Append(line);
        // The followed line is the first "same": it starts at 0, "other" sorts before it and moves
        // it to 1, and the second "same" goes behind it. The batch is destroyed at the end of this
        // block.
        EXPECT_EQ(store.AddBatch(batch, -1), 1);
    }
    // Takes away "other" and then the first "same", so the line left is the third of the batch.
    ASSERT_TRUE(store.Remove(0));
    ASSERT_TRUE(store.Remove(0));
    ASSERT_EQ(store.Count(), 1);
    EXPECT_EQ(store.Text(0), "same");
}

TEST(LineStore, DeletingSelectedLinesInTheDeleteCommandsOrderLeavesTheOthers) {
    LineStore store;
    for (const char* line : {"f", "a", "c", "e", "b", "d"}) store.Add(line);
    for (int index : {1, 3, 4}) store.Select(index, true);
    std::vector<int> selected(3);
    ASSERT_EQ(store.SelectedIndexes(selected.data(), 3), 3);
    // Each removal moves the later lines down by one, so the i-th index is lowered by i. The
    // selected lines b, d and e stand at 1, 3 and 4 and are removed at 1, 2 and 2.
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
    for (const char* line : {"b", "B", "a", " z", "\xe9"}) store.Add(line);
    // Upper case comes before lower case, and the byte 0xe9 comes last because bytes compare as
    // unsigned values.
    const std::vector<std::string> expected{" z", "B", "a", "b", "\xe9"};
    for (int i = 0; i < store.Count(); ++i)
        EXPECT_EQ(store.Text(i), expected[static_cast<std::size_t>(i)]);
}

TEST(LineStore, HoldsEveryLineOneGenerateCanAskFor) {
    LineStore store;
    // 7919 is a prime that does not divide 65535, so the products visit each number from 0 to
    // 65534 once, in scattered order. The largest product is about 519 million and fits an int.
    for (int i = 0; i < 65535; ++i) store.Add(std::to_string((i * 7919) % 65535));
    ASSERT_EQ(store.Count(), 65535);
    for (int i = 1; i < store.Count(); ++i) ASSERT_LE(store.Text(i - 1), store.Text(i));
    // With every line selected, the removals below must bring the count of selected lines down to
    // 0 as well.
    store.SelectAll(true);
    for (int i = 0; i < 65535; ++i) ASSERT_TRUE(store.Remove(0));
    EXPECT_EQ(store.Count(), 0);
    EXPECT_EQ(store.SelectedCount(), 0);
}

} // namespace
