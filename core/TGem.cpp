#include "core/TGem.h"

#include "core/ItemLine.h"
#include "core/NumberText.h"
#include "core/Random.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// The value factors a gem can have, by index: none, doubled, raised by 10..60 per cent, lowered
// by 10..40 per cent; each worked out as the rule does it.
constexpr int kFactors = 12;
double Factor(int index) {
    if (index == 0) return 1.0;
    if (index == 1) return 2.0;
    if (index < 8) return 1.0 + ((index - 2) + 1) * 0.1;
    return 1.0 - ((index - 8) + 1) * 0.1;
}

PaddedText Fitted(double value, int width) {
    PaddedText text;
    const std::string field = [&] {
        char digits[kMaxNumberText + 1];
        return FitField(std::string_view(digits, FormatFixed(value, 1, digits)), width, 127);
    }();
    text.len = std::min(field.size(), PaddedText::kCopy - 1);
    std::memcpy(text.text, field.data(), text.len);
    return text;
}

// Every value, factor and advance field a gem can show, formatted once: the line is then
// nothing but copies.
struct GemFields {
    PaddedText value[19][kFactors];
    PaddedText factor[kFactors];
    PaddedText advance[13]; // -5..7

    GemFields() {
        for (int f = 0; f < kFactors; ++f) {
            factor[f] = Fitted(Factor(f), 5);
            for (int k = 1; k <= 18; ++k) value[k][f] = Fitted(gmLupValues[k] * Factor(f), 10);
        }
        for (int a = -5; a <= 7; ++a) {
            advance[a + 5].len = FormatInteger(a, advance[a + 5].text);
        }
    }
};

const GemFields& Fields() {
    static const GemFields fields;
    return fields;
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

// Room for the longest texts and the formatted fields up front, so that no item allocates once
// the generator exists.
TGem::TGem() {
    gmDescription.reserve(kMaxTextLength);
    gmCategory.reserve(kMaxTextLength);
    Fields();
    Randomize();
}

void TGem::modify0(std::int16_t& p) {
    if (p <= -5) return;
    --p;
    switch (Random(10)) {
    case 0: modify0(p); break;
    case 2: modify2(); break;
    case 3: modify3(); break;
    case 9: modify9(); break;
    default: break;
    }
}

void TGem::modify1(std::int16_t& p) {
    if (p >= 7) return;
    ++p;
    switch (Random(10)) {
    case 1: modify1(p); break;
    case 2: modify2(); break;
    case 3: modify3(); break;
    default: break;
    }
}

void TGem::modify2() { flag2 = true; }
void TGem::modify3() { flag3 = true; }
void TGem::modify9() { flag9 = true; }

double TGem::GetGem(std::span<char> gembuffer) {
    flag0 = flag1 = flag2 = flag3 = flag9 = false;
    gmAdvance = 0;
    gmAdjust = 1.0;

    plupVals = ValueClass(Random(100));
    switch (Random(10)) {
    case 0: modify0(gmAdvance); break;
    case 1: modify1(gmAdvance); break;
    case 2: modify2(); break;
    case 3: modify3(); break;
    case 9: modify9(); break;
    default: break;
    }

    int factor = 0; // the index of gmAdjust among the factors
    if (flag2) {
        gmAdjust = 2.0;
        factor = 1;
    }
    if (flag3) {
        const int r = Random(6);
        gmAdjust = 1.0 + (r + 1) * 0.1;
        factor = 2 + r;
    }
    if (flag9) {
        const int r = Random(4);
        gmAdjust = 1.0 - (r + 1) * 0.1;
        factor = 8 + r;
    }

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

    const GemFields& fields = Fields();
    ItemLine line;
    line.Put(fields.value[k][factor]);
    line.Tab();
    PutText(line, category, gmCategory);
    line.Tab();
    PutText(line, name, gmDescription);
    line.Tab();
    line.Put(fields.advance[gmAdvance + 5]);
    line.Tab();
    line.Put(fields.factor[factor]);
    line.Finish(gembuffer);
    return gmValue;
}
