// The help file format. A help file is UTF-8 text, read line by line:
//
//   # note               a line whose first character is '#' is a comment and is skipped
//   @title Vlor Help     the file's title, the caption of the main help window
//   @window NAME WxH Caption
//                        declares the secondary window NAME, W by H pixels, with its caption
//   @topic Title         starts a topic; the lines up to the next @topic are its text
//   @keys one; two       key words that lead to the current topic, separated by semicolons
//   @contents            marks the current topic as the contents, shown for HELP_INDEX
//
// A topic's text is made of blocks, separated by blank lines:
//
//   = Heading            a heading inside the topic (a block by itself)
//   - item               an item of a bulleted list; the lines after it continue it
//   | a | b |            a row of a table; the first row of a table is its heading row
//   anything else        the lines of a paragraph, joined with spaces
//
// Within a line, {text|key word} links to the topic of the key word ({key word} alone shows the
// key word itself), {{1508}} shows the bitmap of that number and {{ICON_1}} the icon of that
// name, **text** is bold, and a backslash takes the next character as it is.

#include "HelpFile.h"

#include "Bitmaps.h"
#include "TextCase.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Takes the first line off text; a line ends at a line feed, a carriage return and line feed,
// or a carriage return alone.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (end == std::string_view::npos) {
        text = {};
    } else {
        const bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (pair ? 2 : 1));
    }
    return line;
}

void AppendEscaped(std::string& out, std::string_view s) {
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

std::string PercentEncoded(std::string_view s) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

// The alt attribute that gives a picture its words, so that a screen reader says what it shows
// rather than its number; none for a picture the resources do not know.
std::string AltOf(std::string_view name, bool number) {
    std::string_view text;
    if (number) {
        int value = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
        if (error == std::errc() && end == name.data() + name.size())
            text = resources::BitmapText(value);
    } else {
        text = resources::IconText(name);
    }
    if (text.empty()) return {};
    std::string out = " alt=\"";
    AppendEscaped(out, text);
    return out + "\"";
}

// The first place at or after a position where a text occurs, remembered: positions only grow
// within a line, so each character is searched over once and a line costs linear time.
class NextOf {
public:
    NextOf(std::string_view s, std::string_view what) : s_(s), what_(what) {}

    std::size_t From(std::size_t i) {
        if (!searched_ || (found_ != std::string_view::npos && found_ < i)) {
            found_ = s_.find(what_, i);
            searched_ = true;
        }
        return found_;
    }

private:
    std::string_view s_;
    std::string_view what_;
    bool searched_ = false;
    std::size_t found_ = std::string_view::npos;
};

// Writes the HTML of inline text. The window lays out each block of a page as one piece, at a
// cost that grows faster than its length, so a block is cut into pieces of kPieceChars
// characters: the inline tags open at the cut are closed and opened again around the tag that
// starts the next piece.
class InlineWriter {
public:
    static constexpr std::size_t kPieceChars = 4096;

    explicit InlineWriter(std::string& out) : out_(out) {}

    // The tag that starts a further piece of the current block.
    void Block(std::string_view pieceTag) {
        pieceTag_ = pieceTag;
        count_ = 0;
    }
    void Char(char c) {
        // Never between the bytes of one UTF-8 character.
        if (count_ >= kPieceChars && (static_cast<unsigned char>(c) & 0xC0) != 0x80) Cut();
        AppendEscaped(out_, std::string_view(&c, 1));
        ++count_;
    }
    // The window takes its time over every picture it places, so a page shows the first
    // kMaxPictures pictures and names the others in brackets.
    static constexpr int kMaxPictures = 200;
    void Picture(std::string_view tag, std::string_view name) {
        if (pictures_++ < kMaxPictures) {
            out_ += tag;
            ++count_;
            return;
        }
        Char('[');
        for (char c : name) Char(c);
        Char(']');
    }
    void Open(std::string tag, std::string_view close) {
        out_ += tag;
        open_.push_back({std::move(tag), std::string(close)});
    }
    void Close() {
        out_ += open_.back().close;
        open_.pop_back();
    }
    void CloseAll() {
        while (!open_.empty()) Close();
    }

private:
    struct Tag {
        std::string open;
        std::string close;
    };

    void Cut() {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it) out_ += it->close;
        out_ += pieceTag_;
        for (const Tag& tag : open_) out_ += tag.open;
        count_ = 0;
    }

    std::string& out_;
    std::string pieceTag_;
    std::vector<Tag> open_;
    std::size_t count_ = 0;
    int pictures_ = 0;
};

// Reads one line of inline markup; writes HTML to html (when given) and the key words of its
// links to keys (when given).
void Inline(std::string_view s, InlineWriter* html, std::vector<std::string>* keys) {
    NextOf pictureEnd(s, "}}");
    NextOf linkEnd(s, "}");
    bool bold = false;
    std::size_t i = 0;
    const auto text = [&](std::string_view t) {
        if (html)
            for (char c : t) html->Char(c);
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            text(s.substr(i + 1, 1));
            i += 2;
        } else if (StartsWith(s.substr(i), "{{") &&
                   pictureEnd.From(i + 2) != std::string_view::npos) {
            const std::size_t end = pictureEnd.From(i + 2);
            const std::string_view name = Trim(s.substr(i + 2, end - i - 2));
            if (html) {
                const bool number =
                    !name.empty() && std::all_of(name.begin(), name.end(), [](char d) {
                        return std::isdigit(static_cast<unsigned char>(d));
                    });
                html->Picture((number ? "<img src=\"bitmap:" : "<img src=\"icon:") +
                                  PercentEncoded(name) + "\"" + AltOf(name, number) + ">",
                              name);
            }
            i = end + 2;
        } else if (c == '{' && linkEnd.From(i + 1) != std::string_view::npos) {
            const std::size_t end = linkEnd.From(i + 1);
            const std::string_view inner = s.substr(i + 1, end - i - 1);
            const std::size_t bar = inner.find('|');
            const std::string_view shown = Trim(inner.substr(0, bar));
            const std::string_view key =
                bar == std::string_view::npos ? shown : Trim(inner.substr(bar + 1));
            if (keys) keys->emplace_back(key);
            if (html) {
                html->Open("<a href=\"topic:" + PercentEncoded(key) + "\">", "</a>");
                text(shown);
                html->Close();
            }
            i = end + 1;
        } else if (StartsWith(s.substr(i), "**")) {
            if (html) {
                if (bold)
                    html->Close();
                else
                    html->Open("<b>", "</b>");
            }
            bold = !bold;
            i += 2;
        } else {
            text(s.substr(i, 1));
            ++i;
        }
    }
    if (html) html->CloseAll();
}

// Where a table row's bars are; a bar inside a link or after a backslash is text.
std::vector<std::size_t> CellBars(std::string_view row) {
    std::vector<std::size_t> bars;
    int depth = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (c == '\\') {
            ++i;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && depth > 0) {
            --depth;
        } else if (c == '|' && depth == 0) {
            bars.push_back(i);
        }
    }
    return bars;
}

// The cells of a table row, between its bars.
std::vector<std::string_view> Cells(std::string_view row) {
    row = Trim(row);
    row.remove_prefix(1);
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (const std::size_t bar : CellBars(row)) {
        cells.push_back(Trim(row.substr(start, bar - start)));
        start = bar + 1;
    }
    if (!Trim(row.substr(start)).empty()) cells.push_back(Trim(row.substr(start)));
    return cells;
}

enum class Block { None, Paragraph, List, Table };

} // namespace

HelpFile HelpFile::Parse(std::string_view text) {
    HelpFile file;
    std::set<std::string> seenKeys;
    int number = 0;
    if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        // A topic's text is taken a run of lines at a time, up to a directive, a comment or a
        // carriage return: a file of millions of short lines is read at the speed of a copy.
        if (!file.topics_.empty() && text[0] != '@' && text[0] != '#') {
            std::size_t end = 0;
            std::size_t lines = 0;
            while (end < text.size() && text[end] != '\r') {
                if (text[end++] != '\n') continue;
                ++lines;
                if (end < text.size() && (text[end] == '@' || text[end] == '#')) break;
            }
            if (lines > 0) {
                // The run ends with whole lines; a carriage return or the end of the text
                // leaves its last line to be read on its own.
                while (text[end - 1] != '\n') --end;
                file.topics_.back().body.append(text.substr(0, end));
                number += static_cast<int>(lines);
                text.remove_prefix(end);
                continue;
            }
        }
        const std::string_view line = NextLine(text);
        ++number;
        const auto problem = [&](std::string_view what) {
            if (file.firstProblemLine_ == 0) file.firstProblemLine_ = number;
            if (file.problems_.size() < kMaxProblems)
                file.problems_.push_back("line " + std::to_string(number) + ": " +
                                         std::string(what));
        };
        if (StartsWith(line, "#")) continue;
        if (!StartsWith(line, "@")) {
            if (!file.topics_.empty()) {
                std::string& body = file.topics_.back().body;
                body.append(line);
                body += '\n';
            } else if (!Trim(line).empty()) {
                problem("text before the first topic");
            }
            continue;
        }
        const std::size_t space = line.find(' ');
        const std::string_view directive = line.substr(0, space);
        const std::string_view rest =
            space == std::string_view::npos ? std::string_view() : Trim(line.substr(space + 1));
        if (directive == "@title") {
            file.title_ = rest;
        } else if (directive == "@topic") {
            if (rest.empty()) problem("a topic without a title");
            file.topics_.push_back({std::string(rest), {}, {}, number, {}});
        } else if (directive == "@keys" || directive == "@contents") {
            if (file.topics_.empty()) {
                problem(std::string(directive) + " before the first topic");
                continue;
            }
            if (directive == "@contents") {
                if (file.contents_ >= 0) problem("a second contents topic");
                file.contents_ = static_cast<int>(file.topics_.size()) - 1;
                continue;
            }
            std::string_view keys = rest;
            while (!keys.empty()) {
                const std::size_t semi = keys.find(';');
                const std::string_view key = Trim(keys.substr(0, semi));
                if (!key.empty()) {
                    if (!seenKeys.insert(resources::UpperCase(key)).second)
                        problem("the key word \"" + std::string(key) + "\" is used twice");
                    file.topics_.back().keys.emplace_back(key);
                }
                if (semi == std::string_view::npos) break;
                keys.remove_prefix(semi + 1);
            }
        } else if (directive == "@window") {
            // NAME WxH Caption
            const std::size_t nameEnd = rest.find(' ');
            const std::string_view name = rest.substr(0, nameEnd);
            std::string_view size =
                nameEnd == std::string_view::npos ? std::string_view() : Trim(rest.substr(nameEnd));
            const std::size_t sizeEnd = size.find(' ');
            const std::string_view caption =
                sizeEnd == std::string_view::npos ? std::string_view() : Trim(size.substr(sizeEnd));
            size = size.substr(0, sizeEnd);
            const std::size_t x = size.find('x');
            HelpWindowLayout layout{std::string(name), 0, 0, std::string(caption)};
            const bool sized =
                x != std::string_view::npos &&
                std::from_chars(size.data(), size.data() + x, layout.width).ptr ==
                    size.data() + x &&
                std::from_chars(size.data() + x + 1, size.data() + size.size(), layout.height)
                        .ptr == size.data() + size.size();
            if (name.empty() || !sized || layout.width <= 0 || layout.height <= 0) {
                problem("a window needs a name and a size such as 360x300");
                continue;
            }
            file.windows_.push_back(std::move(layout));
        } else {
            problem("unknown directive " + std::string(directive));
        }
    }
    for (HelpTopic& topic : file.topics_) {
        topic.body.shrink_to_fit();
        topic.pages = PageStarts(topic.body);
    }
    return file;
}

const HelpTopic* HelpFile::FindKey(std::string_view key) const {
    const std::string wanted = resources::UpperCase(Trim(key));
    for (const HelpTopic& topic : topics_)
        for (const std::string& k : topic.keys)
            if (resources::UpperCase(k) == wanted) return &topic;
    return nullptr;
}

const HelpTopic* HelpFile::Contents() const {
    if (topics_.empty()) return nullptr;
    return &topics_[contents_ >= 0 ? static_cast<std::size_t>(contents_) : 0];
}

const HelpWindowLayout* HelpFile::FindWindow(std::string_view name) const {
    const std::string wanted = resources::UpperCase(name);
    for (const HelpWindowLayout& w : windows_)
        if (resources::UpperCase(w.name) == wanted) return &w;
    return nullptr;
}

std::vector<std::string> HelpFile::LinkedKeys() const {
    std::vector<std::string> keys;
    for (const HelpTopic& topic : topics_) {
        const std::vector<std::string> more = LinkedKeys(topic);
        keys.insert(keys.end(), more.begin(), more.end());
    }
    return keys;
}

std::vector<std::string> HelpFile::LinkedKeys(const HelpTopic& topic) {
    std::vector<std::string> keys;
    for (std::string_view rest = topic.body; !rest.empty();) Inline(NextLine(rest), nullptr, &keys);
    return keys;
}

namespace {

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Where the cells of a table row start: at each of its bars that is followed by more of the row.
std::vector<std::size_t> CellStarts(std::string_view row) {
    std::vector<std::size_t> starts = CellBars(row);
    std::erase_if(starts, [row](std::size_t bar) { return Trim(row.substr(bar + 1)).empty(); });
    return starts;
}

} // namespace

// A page holds whole lines up to kPageChars characters and kPageParts parts; a longer line is
// cut between characters and runs on over the next pages, and a table row with more cells than
// a page holds goes on in a table on the next page.
std::vector<std::size_t> HelpFile::PageStarts(std::string_view body) {
    std::vector<std::size_t> starts{0};
    std::size_t used = 0;
    std::size_t parts = 0;
    Block block = Block::None;
    const auto cut = [&](std::size_t at) {
        if (at > starts.back()) starts.push_back(at);
        used = 0;
        parts = 0;
    };
    for (std::size_t from = 0; from < body.size();) {
        if (body[from] == '\n') {
            // A run of blank lines at once: each counts as one character.
            std::size_t blank = body.find_first_not_of('\n', from);
            if (blank == std::string_view::npos) blank = body.size();
            block = Block::None;
            while (from < blank) {
                if (used > kPageChars) cut(from);
                const std::size_t take = std::min(blank - from, kPageChars + 1 - used);
                used += take;
                from += take;
            }
            continue;
        }
        const std::size_t end = std::min(body.find('\n', from), body.size());
        const std::string_view line = body.substr(from, end - from);
        const std::string_view trimmed = Trim(line);
        // The parts the line starts, and where a row's cells begin.
        std::vector<std::size_t> cells;
        std::size_t lineParts = 0;
        if (trimmed.empty()) {
            block = Block::None;
        } else if (StartsWith(trimmed, "= ")) {
            block = Block::None;
            lineParts = 1;
        } else if (StartsWith(trimmed, "|") && (block == Block::None || block == Block::Table)) {
            block = Block::Table;
            cells = CellStarts(line);
        } else if (StartsWith(trimmed, "- ") && (block == Block::None || block == Block::List)) {
            block = Block::List;
            lineParts = 1;
        } else if (block == Block::None) {
            block = Block::Paragraph;
            lineParts = 1;
        }
        if (used > 0 && (used + line.size() > kPageChars ||
                         parts + std::max(lineParts, cells.size()) > kPageParts)) {
            // A row is cut between its cells below; any other line starts the next page.
            if (cells.empty() || used + line.size() > kPageChars) cut(from);
        }
        std::size_t offset = 0;
        for (std::size_t cell : cells) {
            if (parts >= kPageParts) {
                used += cell - offset;
                offset = cell;
                cut(from + cell);
            }
            ++parts;
        }
        parts += lineParts;
        while (line.size() - offset > kPageChars - used) {
            std::size_t at = offset + (kPageChars - used);
            while (at > offset + 1 && Continues(line[at])) --at;
            cut(from + at);
            offset = at;
        }
        used += line.size() - offset + 1; // the line end counts as one
        from = end + 1;
    }
    return starts;
}

std::size_t HelpFile::PageCount(const HelpTopic& topic) {
    return topic.pages.empty() ? PageStarts(topic.body).size() : topic.pages.size();
}

std::string HelpFile::Html(const HelpTopic& topic, std::size_t page) {
    const std::vector<std::size_t> computed =
        topic.pages.empty() ? PageStarts(topic.body) : std::vector<std::size_t>();
    const std::vector<std::size_t>& starts = topic.pages.empty() ? computed : topic.pages;
    page = std::min(page, starts.size() - 1);
    const std::size_t to = page + 1 < starts.size() ? starts[page + 1] : topic.body.size();
    std::string_view text = std::string_view(topic.body).substr(starts[page], to - starts[page]);

    std::string out = "<html><body><h2 style=\"color:#000080\">";
    InlineWriter writer(out);
    writer.Block("</h2><h2 style=\"color:#000080; margin-top:0\">");
    for (char c : topic.title) writer.Char(c);
    out += "</h2>\n";
    if (starts.size() > 1) {
        out += "<p><i>Part " + std::to_string(page + 1) + " of " + std::to_string(starts.size()) +
               ".</i>";
        if (page > 0) out += " <a href=\"page:" + std::to_string(page - 1) + "\">Previous part</a>";
        out += "</p>\n";
    }

    Block block = Block::None;
    bool tableHeading = false;
    bool itemOpen = false;
    const auto close = [&] {
        switch (block) {
        case Block::Paragraph: out += "</p>\n"; break;
        case Block::List: out += itemOpen ? "</li></ul>\n" : "</ul>\n"; break;
        case Block::Table: out += "</table>\n"; break;
        case Block::None: break;
        }
        block = Block::None;
        itemOpen = false;
    };
    constexpr std::string_view kInnerPiece = "<p style=\"margin:0\">";

    while (!text.empty()) {
        const std::string_view line = Trim(NextLine(text));
        if (line.empty()) {
            close();
        } else if (StartsWith(line, "= ")) {
            close();
            out += "<h3>";
            writer.Block("</h3><h3 style=\"margin-top:0\">");
            Inline(Trim(line.substr(2)), &writer, nullptr);
            out += "</h3>\n";
        } else if (StartsWith(line, "|") && (block == Block::None || block == Block::Table)) {
            if (block == Block::None) {
                out += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";
                block = Block::Table;
                tableHeading = true;
            }
            out += "<tr>";
            for (std::string_view cell : Cells(line)) {
                out += tableHeading ? "<th align=\"left\">" : "<td>";
                writer.Block(kInnerPiece);
                Inline(cell, &writer, nullptr);
                out += tableHeading ? "</th>" : "</td>";
            }
            out += "</tr>\n";
            tableHeading = false;
        } else if (StartsWith(line, "- ") && (block == Block::None || block == Block::List)) {
            if (block == Block::None) {
                out += "<ul>\n";
                block = Block::List;
            }
            if (itemOpen) out += "</li>\n";
            out += "<li>";
            itemOpen = true;
            writer.Block(kInnerPiece);
            Inline(Trim(line.substr(2)), &writer, nullptr);
        } else if (block == Block::None) {
            out += "<p>";
            block = Block::Paragraph;
            writer.Block("</p><p style=\"margin-top:0\">");
            Inline(line, &writer, nullptr);
        } else {
            // The next line of a paragraph or list item goes on in the same piece.
            writer.Char(' ');
            Inline(line, &writer, nullptr);
        }
    }
    close();
    if (page + 1 < starts.size())
        out += "<p><a href=\"page:" + std::to_string(page + 1) + "\">Next part</a></p>\n";
    out += "</body></html>\n";
    return out;
}

std::string HelpFile::MessageHtml(std::string_view title, std::string_view sentence) {
    std::string out = "<html><body><h2 style=\"color:#000080\">";
    AppendEscaped(out, title);
    out += "</h2>\n<p>";
    AppendEscaped(out, sentence);
    out += "</p></body></html>\n";
    return out;
}
