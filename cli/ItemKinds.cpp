#include "ItemKinds.h"

#include "ResourceIds.h"
#include "StringTable.h"
#include "TGem.h"
#include "TJewel.h"

#include <initializer_list>

namespace {

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

struct Column {
    std::string_view key;
    bool text;
};

// The titles are the window's column header, whose words stand apart by runs of blanks.
ItemColumns MakeColumns(std::initializer_list<Column> columns, unsigned header) {
    // The arrays are filled without a bounds check, so the list may hold at most
    // ItemCells::kMaxColumns columns.
    ItemColumns made;
    for (const Column& column : columns) {
        made.keys[made.count] = column.key;
        made.text[made.count] = column.text;
        // The key serves as the title until the header text supplies one, and stays if that text
        // is absent or runs out early.
        made.titles[made.count] = std::string(column.key);
        ++made.count;
    }
    std::string_view words = resources::FindString(header).value_or("");
    for (std::size_t c = 0; c < made.count; ++c) {
        words = WithoutBlanks(words);
        if (words.empty()) break;
        // Only two blanks in a row end a title, so one with single blanks inside stays whole. For
        // the last title find gives npos, and min turns that into the rest of the text.
        const std::size_t end = std::min(words.find("  "), words.size());
        made.titles[c] = std::string(words.substr(0, end));
        words.remove_prefix(end);
    }
    return made;
}

} // namespace

const ItemColumns& ColumnsOf(const TGem&) {
    // Built on the first call and kept, so the reference stays valid for formatters that hold it.
    // The argument only selects the overload.
    static const ItemColumns columns = MakeColumns({{"value", false},
                                                    {"category", true},
                                                    {"description", true},
                                                    {"advance", false},
                                                    {"factor", false}},
                                                   ids_GemHeader);
    return columns;
}

const ItemColumns& ColumnsOf(const TJewel&) {
    static const ItemColumns columns =
        MakeColumns({{"value", false}, {"description", true}, {"advance", false}, {"bonus", false}},
                    ids_JewelHeader);
    return columns;
}

ItemCells CellsOf(const GemDraw& draw) {
    const GemTexts texts = TGem::TextsOf(draw);
    return {{WithoutBlanks(texts.value), texts.category, texts.description, texts.advance,
             WithoutBlanks(texts.factor)}};
}

ItemCells CellsOf(const JewelDraw& draw) {
    const JewelTexts texts = TJewel::TextsOf(draw);
    std::string_view description = texts.description;
    if (description.ends_with('\t')) description.remove_suffix(1);
    return {{WithoutBlanks(texts.value), description, texts.advance, texts.bonus}};
}
