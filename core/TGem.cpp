#include "core/TGem.h"

#include "core/ItemLine.h"
#include "core/Random.h"

#include <algorithm>

namespace {

// Gold pieces by value step, from 1.
constexpr double gmLupValues[19] = {0,     0.1,    0.25,   0.5,    1,      5,     10,
                                    50,    100,    500,    1000,   5000,   10000, 25000,
                                    50000, 100000, 250000, 500000, 1000000};

// Names in each category, from 1.
constexpr std::int16_t sizes[7] = {0, 12, 13, 10, 6, 9, 5};

std::int16_t ValueClass(std::uint16_t roll) {
    if (roll < 25) return 6;
    if (roll < 50) return 7;
    if (roll < 70) return 8;
    if (roll < 90) return 9;
    if (roll < 99) return 10;
    return 11;
}

// A text that is missing from the table leaves the field as it was.
void LoadText(std::string& field, const PaddedText* text) {
    if (text != nullptr) field.assign(text->text, text->len);
}

void PutText(ItemLine& line, const PaddedText* text, const std::string& field) {
    if (text != nullptr)
        line.Put(*text);
    else
        line.Put(field);
}

} // namespace

TGem::TGem() {
    Randomize();
}

void TGem::modify0(std::int16_t& p) {
    if (p <= -5) return;
    --p;
    switch (Random(10)) {
    case 0:
        modify0(p);
        break;
    case 2:
        modify2();
        break;
    case 3:
        modify3();
        break;
    case 9:
        modify9();
        break;
    default:
        break;
    }
}

void TGem::modify1(std::int16_t& p) {
    if (p >= 7) return;
    ++p;
    switch (Random(10)) {
    case 1:
        modify1(p);
        break;
    case 2:
        modify2();
        break;
    case 3:
        modify3();
        break;
    default:
        break;
    }
}

void TGem::modify2() {
    flag2 = true;
}
void TGem::modify3() {
    flag3 = true;
}
void TGem::modify9() {
    flag9 = true;
}

double TGem::GetGem(std::span<char> gembuffer) {
    flag0 = flag1 = flag2 = flag3 = flag9 = false;
    gmAdvance = 0;
    gmAdjust = 1.0;

    plupVals = ValueClass(Random(100));
    switch (Random(10)) {
    case 0:
        modify0(gmAdvance);
        break;
    case 1:
        modify1(gmAdvance);
        break;
    case 2:
        modify2();
        break;
    case 3:
        modify3();
        break;
    case 9:
        modify9();
        break;
    default:
        break;
    }

    if (flag2) gmAdjust = 2.0;
    if (flag3) gmAdjust = 1.0 + (Random(6) + 1) * 0.1;
    if (flag9) gmAdjust = 1.0 - (Random(4) + 1) * 0.1;

    const int k = plupVals + gmAdvance;
    gmValue = gmLupValues[k] * gmAdjust;

    // A gem moved beyond the end categories keeps their texts; its value follows the table.
    const int n = std::clamp(k, 6, 11) - 5;
    const unsigned heading = 16u * n;
    const PaddedText* name =
        FindPaddedText(heading + Random(static_cast<std::uint16_t>(sizes[n])) + 1);
    const PaddedText* category = FindPaddedText(heading);
    LoadText(gmDescription, name);
    LoadText(gmCategory, category);

    ItemLine line;
    line.PutFixed(gmValue, 1, 10);
    line.Tab();
    PutText(line, category, gmCategory);
    line.Tab();
    PutText(line, name, gmDescription);
    line.Tab();
    line.PutInteger(gmAdvance, 0);
    line.Tab();
    line.PutFixed(gmAdjust, 1, 5);
    line.Finish(gembuffer);
    return gmValue;
}
