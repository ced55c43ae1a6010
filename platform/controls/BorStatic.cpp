#include "BorStatic.h"

#include "ControlAccessibility.h"
#include "ControlStyle.h"
#include "EraLook.h"
#include "Latin1.h"
#include "ListBox.h"
#include "ListCalls.h"
#include "PictureCache.h"
#include "WinApi.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <limits>

BorStatic::BorStatic(QWidget* dialog, int controlId, unsigned controlStyle, std::string_view text,
                     bool iconStyle)
    : QLabel(dialog), WindowHandle(controlId, controlStyle), icon_(iconStyle) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    switch (ControlStyle::Kind(controlStyle)) {
    case ControlStyle::kStaticCentre: setAlignment(Qt::AlignHCenter | Qt::AlignTop); break;
    case ControlStyle::kStaticRight: setAlignment(Qt::AlignRight | Qt::AlignTop); break;
    default: setAlignment(Qt::AlignLeft | Qt::AlignTop); break;
    }
    SetText(std::string(text));
}

void BorStatic::SetText(const std::string& text) {
    text_ = text;
    if (icon_) {
        ShowIcon();
        return;
    }
    setText(FromLatin1(text));
    FitText();
    ValueShown(this);
}

void BorStatic::AlignToColumns(const ListBox* list) {
    columns_ = list;
    if (parentWidget() != nullptr) setFont(parentWidget()->font());
    update();
}

namespace {

// The cheapest way to give each word its own column, in order, measured by how far the words
// move; words[i] may take only columns after the one of words[i - 1]. Returns the column of
// each word, or an empty list when there are more words than columns.
std::vector<std::size_t> Assign(const std::vector<int>& words, const std::vector<int>& columns) {
    const std::size_t n = words.size();
    const std::size_t m = columns.size();
    if (n == 0 || n > m) return {};
    // cost[i][j]: the least movement of words i.. when word i takes column j or a later one.
    constexpr long long kNone = std::numeric_limits<long long>::max() / 4;
    std::vector<std::vector<long long>> cost(n + 1, std::vector<long long>(m + 1, kNone));
    std::vector<std::vector<bool>> takes(n, std::vector<bool>(m, false));
    for (std::size_t j = 0; j <= m; ++j) cost[n][j] = 0;
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            const long long here = std::llabs(static_cast<long long>(columns[j]) - words[i]);
            const long long take = cost[i + 1][j + 1] == kNone ? kNone : here + cost[i + 1][j + 1];
            const long long skip = cost[i][j + 1];
            takes[i][j] = take <= skip;
            cost[i][j] = std::min(take, skip);
        }
    }
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0, j = 0; i < n && j < m; ++j) {
        if (!takes[i][j]) continue;
        chosen.push_back(j);
        ++i;
    }
    return chosen;
}

} // namespace

std::vector<BorStatic::Word> BorStatic::Words() const {
    const QString shown = text();
    const QFontMetrics metrics(font(), this);
    // The words, split at runs of two or more blanks, where the blanks would put them.
    std::vector<Word> words;
    const qsizetype n = shown.size();
    const auto blank = [&shown](qsizetype at) { return shown[at] == QLatin1Char(' '); };
    for (qsizetype i = 0; i < n;) {
        while (i < n && blank(i)) ++i;
        if (i == n) break;
        // A single blank belongs to its word.
        qsizetype end = i;
        while (end < n && !(blank(end) && (end + 1 == n || blank(end + 1)))) ++end;
        words.push_back({metrics.horizontalAdvance(shown.left(i)), shown.mid(i, end - i)});
        i = end;
    }
    if (!columns_ || icon_ || words.size() < 2) return words;

    // The first word keeps its place; the others take the columns nearest to their places.
    const int left = columns_->mapTo(window(), QPoint(columns_->TextLeft(), 0)).x() -
                     mapTo(window(), QPoint(0, 0)).x();
    std::vector<int> columns;
    for (int stop : columns_->TabStops()) columns.push_back(left + stop);
    std::vector<int> natural;
    for (std::size_t w = 1; w < words.size(); ++w) natural.push_back(words[w].x);
    const std::vector<std::size_t> chosen = Assign(natural, columns);
    if (chosen.empty()) return words;
    for (std::size_t w = 1; w < words.size(); ++w) words[w].x = columns[chosen[w - 1]];
    return words;
}

void BorStatic::paintEvent(QPaintEvent* event) {
    if (!columns_ || icon_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const int baseline = contentsRect().top() + QFontMetrics(font(), this).ascent();
    for (const Word& word : Words()) painter.drawText(word.x, baseline, word.text);
}

void BorStatic::FitText() {
    // Until the dialog gives the text its place there is no width to fit.
    if (!testAttribute(Qt::WA_Resized)) return;
    // A number longer than its field (a dice total in the billions) is shown whole in a
    // smaller face rather than cut.
    // A column header keeps its face: its words are placed by the columns, not by its width.
    if (columns_) return;
    QFont face = parentWidget() != nullptr ? parentWidget()->font() : font();
    setFont(EraLook::FittingFace(face, text(), width(), 6));
}

void BorStatic::ShowIcon() {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (HICON icon = PictureCache::Icon(text_))
        setPixmap(icon->pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        clear();
}

void BorStatic::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    if (icon_)
        ShowIcon();
    else
        FitText();
}

bool AlignTextToListColumns(HWND dialog, int textId, int listId) {
    auto* text = dynamic_cast<BorStatic*>(GetDlgItem(dialog, textId));
    auto* list = dynamic_cast<ListBox*>(GetDlgItem(dialog, listId));
    if (text == nullptr || list == nullptr) return false;
    text->AlignToColumns(list);
    return true;
}
