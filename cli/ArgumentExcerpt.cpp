#include "ArgumentExcerpt.h"

#include "ShownArgument.h"

#include <vector>

std::string ArgumentExcerpt::Of(std::string_view text, std::size_t mark, std::size_t& column) {
    // Each character's shown text, the byte it starts at in text, and its first column.
    struct Piece {
        std::size_t at;
        std::size_t shownAt;
        std::size_t column;
    };
    std::string shown;
    std::vector<Piece> pieces;
    std::size_t columns = 0;
    for (std::string_view rest = text; !rest.empty();) {
        pieces.push_back({text.size() - rest.size(), shown.size(), columns});
        columns += AppendShownCharacter(shown, rest);
    }
    pieces.push_back({text.size(), shown.size(), columns});
    // The character that holds the mark.
    std::size_t marked = 0;
    while (marked + 1 < pieces.size() && pieces[marked + 1].at <= mark) ++marked;
    const std::size_t markColumn = pieces[marked].column;
    if (columns + 1 <= kWidth) {
        column = markColumn;
        return shown;
    }
    // A window of kWidth columns with the mark a third of the way in, "..." marking the cuts.
    std::size_t from = markColumn > kWidth / 3 ? markColumn - kWidth / 3 : 0;
    if (from + kWidth > columns + 1) from = columns + 1 - kWidth;
    std::size_t first = 0;
    while (pieces[first].column < from) ++first;
    std::size_t last = first;
    while (last + 1 < pieces.size() && pieces[last + 1].column <= from + kWidth) ++last;
    std::string excerpt = first > 0 ? "..." : "";
    excerpt.append(shown, pieces[first].shownAt, pieces[last].shownAt - pieces[first].shownAt);
    if (last + 1 < pieces.size()) excerpt += "...";
    column = markColumn - pieces[first].column + (first > 0 ? 3 : 0);
    return excerpt;
}
