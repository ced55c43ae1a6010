/*
 * Turns a tab-separated item line into text to be read aloud. Both forms split the line into
 * trimmed fields and leave out the empty ones; the full form puts a column name before each value,
 * while the short form gives bare values without the last two fields.
 */
#include "SpokenLine.h"

#include "ResourceIds.h"
#include "StringTable.h"

#include <vector>

namespace {

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The column names of a header: its words, runs of blanks between them.
std::vector<std::string_view> Columns(unsigned header) {
    // The names are views into the resource text, not copies. A header that is not found gives an
    // empty list, and the values are then spoken without names.
    std::vector<std::string_view> names;
    const std::optional<std::string_view> text = resources::FindString(header);
    if (!text) return names;
    std::size_t at = 0;
    while (at < text->size()) {
        const std::size_t start = text->find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        std::size_t end = text->find(' ', start);
        if (end == std::string_view::npos) end = text->size();
        names.push_back(text->substr(start, end - start));
        at = end;
    }
    return names;
}

// Empty fields are kept so that positions still match the columns. Even an empty line yields one
// field, which is what lets SpokenLine take the front unchecked.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    while (true) {
        const std::size_t tab = line.find('\t', from);
        fields.push_back(
            Trim(line.substr(from, tab == std::string_view::npos ? line.npos : tab - from)));
        if (tab == std::string_view::npos) break;
        from = tab + 1;
    }
    return fields;
}

} // namespace

std::string SpokenLine(std::string_view line) {
    std::vector<std::string_view> fields = Fields(line);
    // A point in the first field marks a gem line; this choice decides both the header and how
    // empty fields are treated.
    const bool gem = fields.front().find('.') != std::string_view::npos;
    static const std::vector<std::string_view> gemColumns = Columns(ids_GemHeader);
    static const std::vector<std::string_view> jewelColumns = Columns(ids_JewelHeader);
    const std::vector<std::string_view>& columns = gem ? gemColumns : jewelColumns;
    // Jewel values are matched to names by their order among the filled fields, so the empty ones
    // must go first. Gem fields keep their places and are skipped in the loop instead.
    if (!gem) std::erase_if(fields, [](std::string_view field) { return field.empty(); });

    std::string spoken;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        if (!spoken.empty()) spoken += ", ";
        // Fields beyond the last column name are still spoken, just without a name.
        if (i < columns.size()) {
            spoken += columns[i];
            spoken += ' ';
        }
        spoken += fields[i];
    }
    return spoken;
}

std::string ShortSpokenLine(std::string_view line) {
    std::vector<std::string_view> fields = Fields(line);
    // The last two fields are the advance and the adjustment, whatever the kind.
    if (fields.size() > 2) fields.resize(fields.size() - 2);
    std::string spoken;
    for (std::string_view field : fields) {
        if (field.empty()) continue;
        if (!spoken.empty()) spoken += ' ';
        spoken += field;
    }
    return spoken;
}
