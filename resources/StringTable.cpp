/*
 * Serves the program's texts by number. The entries are written as a readable list, which is
 * spread at compile time into an array indexed by id, so that FindString needs only a range check
 * and one read. The views returned refer to string literals and stay valid for the whole run.
 */
#include "StringTable.h"

#include "ResourceIds.h"
#include "Version.h"

#include <array>

namespace resources {
namespace {

struct Entry {
    unsigned id;
    std::string_view text;
};

// Gem class 2 starts at 32 with its category, and its names follow from 33. A row has room for 15
// names, and numbers without a text, such as 29 to 31, are simply gaps. A seventh gem class would
// start at 112 and run into the jewel kinds, which begin at 113 for class 1.
constexpr Entry kEntries[] = {
    {ids_Version, "Vlor version " VLOR_VERSION},
    {ids_Copyright, "(c) 2026 The Vlor project"},
    {ids_GemHeader,
     "    Value         Category                Description                Adv.    Adj."},
    {ids_JewelHeader,
     "    Value                      Description                                 Adv.    Adj."},

    {16, "ORNAMENTAL"},
    {17, "Azurite"},
    {18, "Banded Agate"},
    {19, "Blue Quartz"},
    {20, "Eye Agate"},
    {21, "Hematite"},
    {22, "Lapis Lazuli"},
    {23, "Malachite"},
    {24, "Moss Agate"},
    {25, "Obsidian"},
    {26, "Rhodochrosite"},
    {27, "Tiger Eye"},
    {28, "Turquoise"},

    {32, "SEMI-PRECIOUS"},
    {33, "Bloodstone"},
    {34, "Carnelian"},
    {35, "Chalcedony"},
    {36, "Chrysoprase"},
    {37, "Citrine"},
    {38, "Jasper"},
    {39, "Moonstone"},
    {40, "Onyx"},
    {41, "Rock Crystal"},
    {42, "Sardonyx"},
    {43, "Smokey Quartz"},
    {44, "Star Rose Quartz"},
    {45, "Zircon"},

    {48, "FANCY"},
    {49, "Amber"},
    {50, "Alexandrite"},
    {51, "Amethyst"},
    {52, "Chrysoberyl"},
    {53, "Coral"},
    {54, "Garnet, Red"},
    {55, "Jade"},
    {56, "Pearl"},
    {57, "Spinel, deep green"},
    {58, "Tourmaline"},

    {64, "FANCY (precious)"},
    {65, "Aquamarine"},
    {66, "Garnet, violet"},
    {67, "Pearl, black"},
    {68, "Peridot"},
    {69, "Spinel, deep blue"},
    {70, "Topaz"},

    {80, "GEM"},
    {81, "Black Opal"},
    {82, "Emerald"},
    {83, "Fire Opal"},
    {84, "Opal"},
    {85, "Oriental Amethyst"},
    {86, "Oriental Topaz"},
    {87, "Sapphire"},
    {88, "Star Ruby"},
    {89, "Star Sapphire"},

    {96, "GEM (precious)"},
    {97, "Black Sapphire"},
    {98, "Diamond"},
    {99, "Jacinth"},
    {100, "Oriental Emerald"},
    {101, "Ruby"},

    // The kinds of classes 3, 5 and 6 end in a tab, which gives their lines an empty field.
    {113, "Ivory or wrought Silver"},
    {114, "Wrought Silver and Gold"},
    {115, "Wrought Gold\t"},
    {116, "Jade, Coral, or wrought Platinum"},
    {117, "Silver, with gems\t"},
    {118, "Gold, with gems\t"},
    {119, "Platinum, with gems"},

    {120, "%1 items, total %2"},
    {121, "%1 item, total %2"},
    {122, "%1 lines deleted, total %2"},
    {123, "%1 line deleted, total %2"},
    {124, "replaced by %1 at line %2, total %3"},
    {125, "%1 lines replaced, total %2"},
    {126, "not a quantity: type a whole number from 0 to 65535"},
    {127, "no line is selected"},
    {128, "%1 lines copied"},
    {129, "%1 line copied"},
    {130, "Quantity %1"},
    {131, "%1 dice of %2 sides, total %3"},
    {132, "not a number of dice: type a whole number from 0 to 65535"},
    {133, "not a number of sides: type a whole number from 0 to 65535"},
    {134, "%1 chosen"},
};

// Must be at least the highest id in kEntries. An entry beyond it would index outside the array
// while the table is being built, which stops the compilation.
constexpr unsigned kMaxId = 134;

// Looked up on every generated item, so the ids index a dense array.
constexpr auto kById = [] {
    // Value-initialised views have a null data pointer, which is what marks an id without a text.
    std::array<std::string_view, kMaxId + 1> byId{};
    // Entries may stand in any order, but if two share an id the later one silently wins.
    for (const Entry& e : kEntries) byId[e.id] = e.text;
    return byId;
}();

} // namespace

std::optional<std::string_view> FindString(unsigned id) {
    // The range check has to come first, as it guards the array read. Id 135 fails it; id 29
    // passes but still has a null pointer, so both give nullopt. An entry with an empty literal
    // would count as found, because its pointer is not null.
    if (id > kMaxId || kById[id].data() == nullptr) return std::nullopt;
    return kById[id];
}

} // namespace resources
