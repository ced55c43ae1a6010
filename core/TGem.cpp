#include "TGem.h"

#include "ItemLine.h"
#include "NumberText.h"
#include "Random.h"
#include "ResourceIds.h"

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
constexpr int kFactors = GemDraw::kFactors;
double Factor(int index) {
    if (index == 0) return 1.0;
    if (index == 1) return 2.0;
    if (index < 8) return 1.0 + ((index - 2) + 1) * 0.1;
    return 1.0 - ((index - 8) + 1) * 0.1;
}

PaddedNumber Fitted(double value, int width) {
    PaddedNumber text;
    const std::string field = [&] {
        char digits[kMaxNumberText + 1];
        return FitField(std::string_view(digits, FormatFixed(value, 1, digits)), width, 127);
    }();
    text.len = std::min(field.size(), PaddedNumber::kCopy - 1);
    std::memcpy(text.text, field.data(), text.len);
    return text;
}

// A gem moved beyond the end categories keeps their texts; its value follows the table.
int Category(int step) { return std::clamp(step, 6, 11) - 5; }
unsigned HeadingId(int step) { return ids_GemRow * static_cast<unsigned>(Category(step)); }

// Every value, factor and advance field a gem can show, formatted once, and its texts looked up
// once: the line is then nothing but copies.
struct GemFields {
    PaddedNumber value[19][kFactors];
    PaddedNumber factor[kFactors];
    PaddedNumber advance[13]; // -5..7
    // By value step, as the draws give them; nullptr where the table lacks the text.
    const PaddedText* category[19] = {};
    const PaddedText* name[19][GemDraw::kNames] = {};

    GemFields() {
        for (int k = 1; k <= 18; ++k) {
            const unsigned heading = HeadingId(k);
            category[k] = FindPaddedText(heading);
            for (int i = 0; i < sizes[Category(k)]; ++i) {
                name[k][i] = FindPaddedText(heading + static_cast<unsigned>(i) + 1);
            }
        }
        for (int f = 0; f < kFactors; ++f) {
            factor[f] = Fitted(Factor(f), 5);
            for (int k = 1; k <= 18; ++k) value[k][f] = Fitted(gmLupValues[k] * Factor(f), 10);
        }
        for (int a = -5; a <= 7; ++a) {
            advance[a + 5].len = FormatInteger(a, advance[a + 5].text);
        }
    }
};

// Inlined for every line, so that only the check of the first use remains.
[[gnu::always_inline]] inline const GemFields& Fields() {
    static const GemFields fields;
    return fields;
}

// A text that is missing from the table leaves the field as it was.
void LoadText(std::string& field, const PaddedText* text) {
    if (text != nullptr) field.assign(text->text, text->len);
}

void PutText(ItemLine& line, const PaddedText* text, std::string_view field) {
    if (text != nullptr)
        line.Put(*text);
    else
        line.Put(field);
}

// The five fields of a gem's line; a missing text gives way to the field's previous text.
// Inlined so that the line's end stays in a register: this runs once for every generated item.
[[gnu::always_inline]] inline void LayLine(ItemLine& line, const GemDraw& draw,
                                           const PaddedText* category,
                                           std::string_view categoryField, const PaddedText* name,
                                           std::string_view nameField) {
    const GemFields& fields = Fields();
    line.Put(fields.value[draw.step][draw.factor]);
    line.Tab();
    PutText(line, category, categoryField);
    line.Tab();
    PutText(line, name, nameField);
    line.Tab();
    line.Put(fields.advance[draw.advance + 5]);
    line.Tab();
    line.Put(fields.factor[draw.factor]);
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

std::int16_t TGem::ClassOfRoll(std::uint16_t roll) { return ValueClass(roll); }
double TGem::StepValue(int step) { return gmLupValues[step]; }
double TGem::FactorValue(int index) { return Factor(index); }

void TGem::modify0(std::int16_t& p) {
    if (p <= kLowestAdvance) return;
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
    if (p >= kHighestAdvance) return;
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

GemDraw TGem::Draw() {
    flag0 = flag1 = flag2 = flag3 = flag9 = false;
    gmAdvance = 0;

    plupVals = ValueClass(Random(100));
    switch (Random(10)) {
    case 0: modify0(gmAdvance); break;
    case 1: modify1(gmAdvance); break;
    case 2: modify2(); break;
    case 3: modify3(); break;
    case 9: modify9(); break;
    default: break;
    }

    GemDraw draw;
    if (flag2) draw.factor = 1;
    if (flag3) draw.factor = static_cast<std::uint8_t>(2 + Random(6));
    if (flag9) draw.factor = static_cast<std::uint8_t>(8 + Random(4));
    gmAdjust = Factor(draw.factor);

    const int k = plupVals + gmAdvance;
    gmValue = gmLupValues[k] * gmAdjust;
    draw.step = static_cast<std::uint8_t>(k);
    draw.advance = static_cast<std::int8_t>(gmAdvance);
    draw.name = static_cast<std::uint8_t>(Random(static_cast<std::uint16_t>(sizes[Category(k)])));
    return draw;
}

double TGem::GetGem(std::span<char> gembuffer) {
    const GemDraw draw = Draw();
    const GemFields& fields = Fields();
    const PaddedText* name = fields.name[draw.step][draw.name];
    const PaddedText* category = fields.category[draw.step];
    LoadText(gmDescription, name);
    LoadText(gmCategory, category);

    ItemLine line(gembuffer);
    LayLine(line, draw, category, gmCategory, name, gmDescription);
    line.Terminate();
    return gmValue;
}

std::size_t TGem::WriteLine(const GemDraw& draw, std::span<char> buffer) {
    const GemFields& fields = Fields();
    ItemLine line(buffer);
    LayLine(line, draw, fields.category[draw.step], {}, fields.name[draw.step][draw.name], {});
    return line.Length(buffer.data());
}

GemTexts TGem::TextsOf(const GemDraw& draw) {
    const GemFields& fields = Fields();
    const PaddedText* category = fields.category[draw.step];
    const PaddedText* name = fields.name[draw.step][draw.name];
    return {fields.value[draw.step][draw.factor].View(),
            category != nullptr ? category->View() : std::string_view(),
            name != nullptr ? name->View() : std::string_view(),
            fields.advance[draw.advance + 5].View(), fields.factor[draw.factor].View()};
}
