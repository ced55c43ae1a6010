/*
 * Builds the header, the records and the total for item output. Each format is a case in a switch,
 * and the columns supply the names and tell text from numbers. Records are written straight into a
 * caller's buffer by small helpers that take the current end and return the new one. None of them
 * checks for room, so the buffer must hold the whole record after escaping. Total reuses Record,
 * which keeps its row in step with the others.
 */
#include "ItemFormat.h"

#include <cstring>

namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";

// Appends text to the record at out, returns the new end.
char* Put(char* out, std::string_view text) {
    // An empty view may hold a null pointer, which memcpy must not get even for a length of zero.
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

bool NeedsCsvQuotes(std::string_view text) {
    // These are the characters that could be taken for the end of a field or record; a field
    // without them stays bare.
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

char* PutCsv(char* out, std::string_view text) {
    if (!NeedsCsvQuotes(text)) return Put(out, text);
    *out++ = '"';
    for (const char c : text) {
        // A quote inside a quoted field is doubled: a"b becomes "a""b".
        if (c == '"') *out++ = '"';
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

char* PutJsonString(char* out, std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    *out++ = '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below
        // 0x20; as unsigned they are copied unchanged, which keeps UTF-8 whole.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            *out++ = '\\';
            *out++ = c;
        } else if (byte < 0x20) {
            out = Put(out, "\\u00");
            *out++ = kHex[byte >> 4];
            *out++ = kHex[byte & 0xf];
        } else {
            *out++ = c;
        }
    }
    *out++ = '"';
    return out;
}

// A Markdown table cell: a bar would end the cell and a line end the table.
char* PutMarkdown(char* out, std::string_view text) {
    for (const char c : text) {
        // The backslash is escaped as well, or one standing before a bar would cancel the bar's
        // own escape.
        if (c == '|' || c == '\\') *out++ = '\\';
        *out++ = static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

std::string_view WithoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

} // namespace

std::string ItemFormatter::Header(bool tabSeparatedHeader) const {
    std::string header;
    switch (format_) {
    case ItemFormat::Tsv:
        if (!tabSeparatedHeader) break;
        for (std::size_t c = 0; c < columns_.count; ++c) {
            if (c > 0) header += '\t';
            header += columns_.titles[c];
        }
        header += '\n';
        break;
    case ItemFormat::Csv:
        for (std::size_t c = 0; c < columns_.count; ++c) {
            if (c > 0) header += ',';
            header += columns_.keys[c];
        }
        header += kCsvLineEnd;
        break;
    case ItemFormat::Json: break;
    case ItemFormat::Markdown:
        for (std::size_t c = 0; c < columns_.count; ++c) header += "| " + columns_.titles[c] + " ";
        header += "|\n";
        for (std::size_t c = 0; c < columns_.count; ++c) {
            // The colon on the right aligns number columns to the right.
            header += columns_.text[c] ? "| --- " : "| ---: ";
        }
        header += "|\n";
        break;
    }
    return header;
}

std::size_t ItemFormatter::Record(const ItemCells& item, char* out) const {
    char* const start = out;
    switch (format_) {
    case ItemFormat::Tsv: break;
    case ItemFormat::Csv:
        for (std::size_t c = 0; c < columns_.count; ++c) {
            if (c > 0) *out++ = ',';
            out = PutCsv(out, item.cells[c]);
        }
        out = Put(out, kCsvLineEnd);
        break;
    case ItemFormat::Json:
        *out++ = '{';
        for (std::size_t c = 0; c < columns_.count; ++c) {
            if (c > 0) *out++ = ',';
            *out++ = '"';
            out = Put(out, columns_.keys[c]);
            out = Put(out, "\":");
            out = columns_.text[c] ? PutJsonString(out, item.cells[c]) : Put(out, item.cells[c]);
        }
        out = Put(out, "}\n");
        break;
    case ItemFormat::Markdown:
        for (std::size_t c = 0; c < columns_.count; ++c) {
            out = Put(out, "| ");
            out = PutMarkdown(out, item.cells[c]);
            *out++ = ' ';
        }
        out = Put(out, "|\n");
        break;
    }
    return static_cast<std::size_t>(out - start);
}

std::string ItemFormatter::Total(std::string_view total) const {
    if (format_ == ItemFormat::Tsv) return "Total\t" + std::string(total) + "\n";
    const std::string_view number = WithoutBlanks(total);
    if (format_ == ItemFormat::Json) return "{\"total\":" + std::string(number) + "}\n";
    // The number goes in the first column and the name in column totalName; other cells stay
    // empty. With five columns and totalName 1, a CSV total of 123 reads 123,Total,,, and its line
    // end.
    ItemCells row;
    row.cells[0] = number;
    row.cells[columns_.totalName] = "Total";
    // Sized for the longest record first, because Record writes through a bare pointer, then cut
    // to the length it returns.
    std::string record(kMaxRecord, '\0');
    record.resize(Record(row, record.data()));
    return record;
}
