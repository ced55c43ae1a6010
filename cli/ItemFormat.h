#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The forms item lines can be written in: tab-separated as the window shows them, CSV
// (RFC 4180), JSON Lines, and a Markdown table.
enum class ItemFormat { Tsv, Csv, Json, Markdown };

// One item's fields in column order, each as its line shows it without the blanks that align it.
struct ItemCells {
    static constexpr std::size_t kMaxColumns = 5;
    std::array<std::string_view, kMaxColumns> cells;
};

// The columns of one kind of item.
struct ItemColumns {
    std::size_t count = 0;
    // The CSV header's and JSON's names.
    std::array<std::string_view, ItemCells::kMaxColumns> keys;
    // The window's column headers, for the tab-separated header and the Markdown table.
    std::array<std::string, ItemCells::kMaxColumns> titles;
    // Text columns are quoted in JSON and escaped where a format needs it; the others are numbers.
    std::array<bool, ItemCells::kMaxColumns> text{};
    // The column that names the total's record.
    std::size_t totalName = 1;
};

// Writes the items of one kind in one format: what comes before the records, one record per
// item, and the total. Tab-separated records are the item lines themselves, which the generators
// build; every other record is built here from the item's cells.
class ItemFormatter {
public:
    // The most that Record writes for any item.
    static constexpr std::size_t kMaxRecord = 4096;

    ItemFormatter(ItemFormat format, const ItemColumns& columns)
        : format_(format), columns_(columns) {}

    // Tab-separated records are the item lines.
    bool Tabbed() const { return format_ == ItemFormat::Tsv; }
    // The header row of CSV and Markdown, and of tab-separated output when asked for.
    std::string Header(bool tabSeparatedHeader) const;
    // Writes the record of one item and its line end into out (kMaxRecord characters); returns
    // its length. Not for tab-separated output.
    std::size_t Record(const ItemCells& item, char* out) const;
    // The record of the total, given as the total field shows it.
    std::string Total(std::string_view total) const;

private:
    ItemFormat format_;
    const ItemColumns& columns_;
};
