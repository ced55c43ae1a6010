/*
 * Checks that an item made in separate steps, as a draw, a line and a key, is the same item that
 * the generator's single call gives. A shared template runs both ways from equal seeds and
 * compares seed, line, value and key after each item; the other tests rebuild lines from their
 * text fields and cut lines to buffers of many sizes. The generators share the global RandSeed, so
 * each test sets it before drawing from it.
 */
#include "ItemLine.h"
#include "Random.h"
#include "TGem.h"
#include "TJewel.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace {

// Drawing and laying out an item apart gives what GetGem and GetJewel give, and the key of the
// draws stands for them.
template <typename Generator, typename GetItem>
void ExpectDrawsAgreeWithTheItems(GetItem getItem, std::size_t fewestKeys) {
    Generator whole;
    Generator parts;
    std::set<unsigned> keys;
    for (std::uint32_t seed : {0u, 1u, 77u, 4294967295u}) {
        // Both generators draw from the one RandSeed, so each way keeps its own copy and puts it
        // back before its turn. Otherwise the second would draw on from where the first stopped
        // and make a different item.
        std::uint32_t wholeSeed = seed;
        std::uint32_t partsSeed = seed;
        for (int i = 0; i < 20000; ++i) {
            RandSeed = wholeSeed;
            char expected[128];
            const double value = getItem(whole, expected);
            wholeSeed = RandSeed;

            RandSeed = partsSeed;
            const auto draw = parts.Draw();
            partsSeed = RandSeed;
            ASSERT_EQ(partsSeed, wholeSeed) << "the draws differ after item " << i;

            char line[ItemLine::kFastRoom];
            const std::size_t length = Generator::WriteLine(draw, line);
            ASSERT_EQ(std::string(line, length), expected);
            const double drawnValue = [&] {
                if constexpr (std::is_same_v<Generator, TGem>)
                    return parts.gmValue;
                else
                    return static_cast<double>(parts.jwValue);
            }();
            ASSERT_EQ(drawnValue, value) << expected;

            const unsigned key = draw.Key();
            ASSERT_LT(key, decltype(draw)::kKeys);
            keys.insert(key);
            // A draw rebuilt from the key alone has to write the same line, so a key that loses
            // anything the line shows is caught.
            const std::size_t again = Generator::WriteLine(decltype(draw)::FromKey(key), line);
            ASSERT_EQ(std::string(line, again), expected) << "key " << key;
        }
    }
    // Keys that merely repeat one draw would pass the checks above.
    EXPECT_GE(keys.size(), fewestKeys);
}

TEST(ItemDraws, GemDrawsLineAndKeyAgreeWithGetGem) {
    ExpectDrawsAgreeWithTheItems<TGem>(
        [](TGem& gem, char* buffer) { return gem.GetGem(std::span<char>(buffer, 128)); }, 500);
}

TEST(ItemDraws, JewelDrawsLineAndKeyAgreeWithGetJewel) {
    ExpectDrawsAgreeWithTheItems<TJewel>(
        [](TJewel& jewel, char* buffer) { return jewel.GetJewel(std::span<char>(buffer, 128)); },
        150);
}

TEST(ItemDraws, TextsAreTheLinesFields) {
    TGem gem;
    TJewel jewel;
    RandSeed = 5;
    for (int i = 0; i < 2000; ++i) {
        const GemDraw g = gem.Draw();
        const GemTexts gt = TGem::TextsOf(g);
        char line[ItemLine::kFastRoom];
        std::size_t length = TGem::WriteLine(g, line);
        ASSERT_EQ(std::string(line, length),
                  std::string(gt.value) + "\t" + std::string(gt.category) + "\t" +
                      std::string(gt.description) + "\t" + std::string(gt.advance) + "\t" +
                      std::string(gt.factor));
        const JewelDraw j = jewel.Draw();
        const JewelTexts jt = TJewel::TextsOf(j);
        length = TJewel::WriteLine(j, line);
        // The join puts a single tab between fields, so a kind whose line shows two tabs matches
        // only if its text brings the extra tab along.
        ASSERT_EQ(std::string(line, length),
                  std::string(jt.value) + "\t" + std::string(jt.description) + "\t" +
                      std::string(jt.advance) + "\t" + std::string(jt.bonus));
    }
}

// A line is built in place in the caller's buffer: whatever its size, the buffer gets the line cut
// to what fits with its terminator, and nothing beyond the buffer is touched.
TEST(ItemDraws, LinesFitAnyBufferInPlace) {
    constexpr char kGuard = '\x7f';
    const std::string gemLine = "     800.0\tFANCY (precious)\tSpinel, deep blue\t-1\t  1.6";
    GemDraw gem;
    gem.step = 9;
    gem.factor = 7;
    gem.advance = -1;
    gem.name = 4;
    // The full line has 54 characters, so 55 is the first size that holds it with its terminator,
    // and 54 loses the last character. Sizes 10 and 11 lie around the end of the value field,
    // which is 10 characters wide.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{10}, std::size_t{11},
          std::size_t{30}, std::size_t{53}, std::size_t{54}, std::size_t{55}, std::size_t{64},
          std::size_t{100}, std::size_t{128}, ItemLine::kFastRoom}) {
        SCOPED_TRACE(size);
        std::array<char, ItemLine::kFastRoom + 16> room;
        room.fill(kGuard);
        const std::size_t length = TGem::WriteLine(gem, std::span<char>(room.data(), size));
        // Size 0 is handled apart because size - 1 would wrap round to a huge unsigned number.
        const std::size_t fits = size == 0 ? 0 : std::min(gemLine.size(), size - 1);
        EXPECT_EQ(length, fits);
        EXPECT_EQ(std::string(room.data(), length), gemLine.substr(0, fits));
        for (std::size_t i = size; i < room.size(); ++i) ASSERT_EQ(room[i], kGuard) << i;

        // An empty buffer has no room for a terminator, and the checks below read the buffer as a
        // C string.
        if (size == 0) continue;
        TGem generator;
        char whole[128];
        RandSeed = 3;
        generator.GetGem(whole);
        room.fill(kGuard);
        // The same seed gives the same gem again, so the cut line can be compared with the front
        // of the whole one.
        RandSeed = 3;
        generator.GetGem(std::span<char>(room.data(), size));
        EXPECT_EQ(std::string(room.data()), std::string(whole).substr(0, size - 1));
        for (std::size_t i = size; i < room.size(); ++i) ASSERT_EQ(room[i], kGuard) << i;
    }
}

} // namespace
