/*
 * Checks that the numeric keys and the comparison of LineOrder agree with plain byte order, which
 * std::string's own comparison supplies as the measure. ExpectByteOrder judges one pair of texts
 * and is fed with chosen awkward texts and then with random ones; the last tests look at how well
 * keys tell values apart and at the gathering of equal lines.
 */
#include "LineOrder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Texts where the blanks in front are followed by bytes above and below the blank, by nothing,
// or run longer than the key can count.
std::vector<std::string> Awkward() {
    std::vector<std::string> texts{"",
                                   " ",
                                   "  ",
                                   " \t",
                                   "\t",
                                   "\t5",
                                   "  5",
                                   " 5",
                                   "5",
                                   " \x01",
                                   "  \x7f",
                                   " \xe9",
                                   "\xff",
                                   "      10.0\tA",
                                   "     100.0\tB",
                                   "   -5.0",
                                   "  5.0\tx",
                                   "  5.0\ty",
                                   "  5.0\tyy",
                                   "  5.0\t",
                                   "  5.0",
                                   "  5.00000000\t",
                                   "  5.0000000"};
    // Lengths on both sides of 127 and one far beyond, each with nothing, a digit or a tab behind
    // the blanks.
    for (std::size_t run : {126u, 127u, 128u, 200u}) {
        texts.push_back(std::string(run, ' '));
        texts.push_back(std::string(run, ' ') + "1");
        texts.push_back(std::string(run, ' ') + "2");
        texts.push_back(std::string(run, ' ') + "\t");
    }
    return texts;
}

// The key rule goes one way only: a smaller text may share its key with a greater one but never
// have the greater key. Less gets the texts as well and must be right even when the keys are
// equal.
void ExpectByteOrder(const std::string& a, const std::string& b) {
    const std::uint64_t ka = LineOrder::Key(a);
    const std::uint64_t kb = LineOrder::Key(b);
    EXPECT_EQ(LineOrder::Less(ka, a, kb, b), a < b) << '"' << a << "\" \"" << b << '"';
    if (a < b) {
        EXPECT_LE(ka, kb) << '"' << a << "\" \"" << b << '"';
    }
}

TEST(LineOrder, KeysAndComparisonsFollowByteOrder) {
    const std::vector<std::string> texts = Awkward();
    // Each pair comes in both orders, and each text also meets itself, where Less must say no.
    for (const std::string& a : texts)
        for (const std::string& b : texts) ExpectByteOrder(a, b);
}

TEST(LineOrder, KeysAndComparisonsFollowByteOrderOverRandomTexts) {
    // A fixed seed, so that every run tries the same texts.
    std::mt19937 random(11);
    const std::string alphabet{' ', ' ', ' ', '\t', '\x01', '0', '9', '.', 'x', '\xff'};
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 14);
    auto text = [&] {
        std::string t;
        for (std::size_t n = length(random); n > 0; --n) t += alphabet[pick(random)];
        return t;
    };
    for (int round = 0; round < 20000; ++round) ExpectByteOrder(text(), text());
}

// The values are ten characters wide and a key has eight bytes. A key made of the first eight
// characters would be "   12345" for both 12345.5 and 12345.6, so the blanks in front must take
// less room than a byte each.
TEST(LineOrder, ValuesOfOneWidthGetDifferentKeys) {
    EXPECT_NE(LineOrder::Key("      10.0\tORNAMENTAL"), LineOrder::Key("      13.0\tORNAMENTAL"));
    EXPECT_NE(LineOrder::Key("   12345.5\tX"), LineOrder::Key("   12345.6\tX"));
    EXPECT_NE(LineOrder::Key("      5000\tX"), LineOrder::Key("       500\tX"));
}

TEST(LineOrder, AscendingGathersEqualTextsInOrder) {
    const std::vector<std::string_view> lines{"b", "a", "b", "", "c", "a", "b"};
    const LineOrder::Distinct distinct = LineOrder::Ascending(lines);
    // The empty text stands at index 3, and "a", "b" and "c" first appear at 1, 0 and 4. The
    // counts below follow the same order and add up to the seven lines.
    EXPECT_EQ(distinct.first, (std::vector<std::uint32_t>{3, 1, 0, 4}));
    EXPECT_EQ(distinct.count, (std::vector<std::uint32_t>{1, 2, 3, 1}));
    EXPECT_TRUE(LineOrder::Ascending({}).first.empty());
}

} // namespace
