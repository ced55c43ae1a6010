/*
 * Presents a text browser's page to assistive technology as plain text in which pictures are
 * replaced by words. Calls that need the text build a fresh Reading from the document: the text,
 * the starts of its lines and paragraphs, and stretches that tie document positions to text
 * offsets. The two scales drift apart at pictures, so offsets from callers go through PositionOf
 * before they reach a cursor, and cursor positions go through OffsetOf on the way out. Nothing is
 * kept between calls, so a changed or rewrapped page needs no notice here.
 */
#include "PageAccessible.h"

#include "TextUnits.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>

namespace {

// What a picture reads as: its own text where the page gives one, else its name.
QString PictureText(const QTextImageFormat& picture) {
    // The alternative text is tried before the title, and one made of blanks counts as missing.
    for (const int property : {int{QTextFormat::ImageAltText}, int{QTextFormat::ImageTitle}}) {
        const QString own = picture.stringProperty(property).trimmed();
        if (!own.isEmpty()) return own;
    }
    // The path is decoded for reading aloud, so img/a%20b.png becomes img/a b.png. A name that
    // yields no path is used as it stands.
    const QUrl source(picture.name());
    const QString name = source.path(QUrl::FullyDecoded);
    return name.isEmpty() ? picture.name() : name;
}

// The unit of starts that holds offset, which lies in the text; the end belongs to the last.
void UnitAt(const std::vector<int>& starts, int n, int offset, int& start, int& end) {
    // Finds the first start beyond offset and steps back one. That step needs starts to begin with
    // 0 and offset not to be negative. With starts 0, 5, 9 and n = 12, offset 5 gives 5 to 9, and
    // offset 12 gives 9 to 12.
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    start = *std::prev(next);
    end = next == starts.end() ? n : *next;
}

// Characters and words are those of the edit fields.
bool ByTextUnits(QAccessible::TextBoundaryType boundary) {
    return boundary == QAccessible::CharBoundary || boundary == QAccessible::WordBoundary ||
           boundary == QAccessible::NoBoundary;
}

} // namespace

PageAccessible::PageAccessible(QTextBrowser* page)
    : QAccessibleWidget(page, QAccessible::Document) {}

// The cast holds because the constructor accepts nothing but a QTextBrowser.
QTextBrowser* PageAccessible::Page() const { return static_cast<QTextBrowser*>(widget()); }

// Finds the last stretch that begins at or before the position. Where both lengths match,
// characters map one to one; otherwise the stretch is a picture, and its position maps to the
// start of its words. A picture at position 10 and offset 10 read as "Logo" has 11 map to 14. A
// page without stretches gives 0.
int PageAccessible::Reading::OffsetOf(int position) const {
    auto after = std::upper_bound(stretches.begin(), stretches.end(), position,
                                  [](int p, const Stretch& s) { return p < s.position; });
    if (after == stretches.begin()) return 0;
    const Stretch& in = *std::prev(after);
    if (position >= in.position + in.count) return in.offset + in.length;
    return in.offset + (in.count == in.length ? position - in.position : 0);
}

// The way back: any offset inside a picture's words leads to the position before the picture, so
// for "Logo" at offset 10, offsets 10 to 13 share one position and 14 is the one after.
int PageAccessible::Reading::PositionOf(int offset) const {
    auto after = std::upper_bound(stretches.begin(), stretches.end(), offset,
                                  [](int o, const Stretch& s) { return o < s.offset; });
    if (after == stretches.begin()) return 0;
    const Stretch& in = *std::prev(after);
    if (offset >= in.offset + in.length) return in.position + in.count;
    return in.position + (in.count == in.length ? offset - in.offset : 0);
}

PageAccessible::Reading PageAccessible::Read() const {
    Reading reading;
    // The offset is the text's size before the words are appended, so this must record the stretch
    // first. Calls come in document order, which keeps stretches sorted for the binary searches.
    const auto add = [&reading](int position, int count, const QString& shown) {
        reading.stretches.push_back({position, static_cast<int>(reading.text.size()), count,
                                     static_cast<int>(shown.size())});
        reading.text += shown;
    };
    const QTextDocument* document = Page()->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const int blockOffset = static_cast<int>(reading.text.size());
        reading.paragraphStarts.push_back(blockOffset);
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            if (!fragment.isValid()) continue;
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat()) {
                add(fragment.position(), fragment.length(), fragment.text());
                continue;
            }
            // Each character of a picture's fragment is one picture.
            const QString shown = PictureText(format.toImageFormat());
            for (int i = 0; i < fragment.length(); ++i) add(fragment.position() + i, 1, shown);
        }
        // Done once the block's fragments are in, because OffsetOf can place only what has been
        // read. The first line starts with the block; the loop adds the wrapped ones, whose starts
        // count from the block's own position.
        std::vector<int> lines{blockOffset};
        if (const QTextLayout* layout = block.layout())
            for (int i = 1; i < layout->lineCount(); ++i)
                lines.push_back(reading.OffsetOf(block.position() + layout->lineAt(i).textStart()));
        reading.lineStarts.insert(reading.lineStarts.end(), lines.begin(), lines.end());
        // The separator after the last block is not part of the page.
        if (block.next().isValid()) add(block.position() + block.length() - 1, 1, "\n");
    }
    // One character replaces one character, so the offsets already recorded stay right.
    reading.text.replace(QChar::LineSeparator, u'\n');
    // An empty line at the end starts no unit of its own: at the end, the unit is the one that
    // ends there, as in the edit fields.
    const int n = static_cast<int>(reading.text.size());
    // Gives UnitAt what it relies on: sorted starts, no repeats, and 0 in front even for an empty
    // page. For "ab" and a newline followed by an empty last paragraph, n is 3 and the starts 0
    // and 3 become just 0.
    const auto tidy = [n](std::vector<int>& starts) {
        std::sort(starts.begin(), starts.end());
        starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        while (!starts.empty() && starts.back() >= n && n > 0) starts.pop_back();
        if (starts.empty() || starts.front() != 0) starts.insert(starts.begin(), 0);
    };
    tidy(reading.lineStarts);
    tidy(reading.paragraphStarts);
    return reading;
}

QAccessible::State PageAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void* PageAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The pointer is cast to the text interface before it turns into void*, as that base can lie
    // at another address within the object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void PageAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = Page()->textCursor();
    // Checked before Read, so that asking about a missing selection does not cost a walk through
    // the document. Both offsets are then 0.
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    const Reading reading = Read();
    *startOffset = reading.OffsetOf(cursor.selectionStart());
    *endOffset = reading.OffsetOf(cursor.selectionEnd());
}

int PageAccessible::selectionCount() const { return Page()->textCursor().hasSelection() ? 1 : 0; }

// The page holds a single selection, so adding one replaces it.
void PageAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void PageAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    // textCursor gives a copy; the change takes effect when the cursor is set back.
    QTextCursor cursor = Page()->textCursor();
    cursor.clearSelection();
    Page()->setTextCursor(cursor);
}

void PageAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const Reading reading = Read();
    const int n = static_cast<int>(reading.text.size());
    QTextCursor cursor = Page()->textCursor();
    // The first call moves anchor and cursor together, the second moves the cursor alone. The
    // cursor therefore ends at endOffset, and a start greater than the end selects backwards.
    cursor.setPosition(reading.PositionOf(std::clamp(startOffset, 0, n)));
    cursor.setPosition(reading.PositionOf(std::clamp(endOffset, 0, n)), QTextCursor::KeepAnchor);
    Page()->setTextCursor(cursor);
}

int PageAccessible::cursorPosition() const {
    return Read().OffsetOf(Page()->textCursor().position());
}

void PageAccessible::setCursorPosition(int position) {
    const Reading reading = Read();
    QTextCursor cursor = Page()->textCursor();
    // An offset out of range goes to the nearer end of the page.
    cursor.setPosition(reading.PositionOf(std::clamp(position, 0, characterCount())));
    Page()->setTextCursor(cursor);
}

QString PageAccessible::text(int startOffset, int endOffset) const {
    const QString shown = Read().text;
    const int n = static_cast<int>(shown.size());
    // An end of -1 stands for the end of the text.
    if (endOffset < 0 || endOffset > n) endOffset = n;
    // The start is clamped after the end is settled, so a start beyond it gives an empty string.
    // On 8 characters, 5 and -1 give characters 5 to 7.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

const std::vector<int>&
PageAccessible::Reading::StartsOf(QAccessible::TextBoundaryType boundary) const {
    // Any boundary other than a line that reaches this, such as a sentence, is answered by
    // paragraphs.
    return boundary == QAccessible::LineBoundary ? lineStarts : paragraphStarts;
}

QString PageAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    const Reading reading = Read();
    const QString& shown = reading.text;
    if (ByTextUnits(boundaryType))
        return TextUnits::At(shown, offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    const int n = static_cast<int>(shown.size());
    // The offset just past the last character is accepted, because the cursor can stand there.
    // Anything further gives an empty string and -1 for both ends.
    if (offset < 0 || offset > n) return {};
    UnitAt(reading.StartsOf(boundaryType), n, offset, *startOffset, *endOffset);
    return shown.mid(*startOffset, *endOffset - *startOffset);
}

QString PageAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const Reading reading = Read();
    const QString& shown = reading.text;
    if (ByTextUnits(boundaryType))
        return TextUnits::Before(shown, offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    const int n = static_cast<int>(shown.size());
    if (offset < 0 || offset > n) return {};
    int first = 0;
    int last = 0;
    UnitAt(reading.StartsOf(boundaryType), n, offset, first, last);
    // Nothing comes before the first unit: the answer is an empty range at 0, unlike the -1 for a
    // bad offset.
    if (first == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // first - 1 is the last character of the unit before. With starts 0, 5, 9, offset 6 lies in 5
    // to 9, and looking up 4 gives 0 to 5.
    UnitAt(reading.StartsOf(boundaryType), n, first - 1, *startOffset, *endOffset);
    return shown.mid(*startOffset, *endOffset - *startOffset);
}

QString PageAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    const Reading reading = Read();
    const QString& shown = reading.text;
    if (ByTextUnits(boundaryType))
        return TextUnits::After(shown, offset, boundaryType, startOffset, endOffset);
    *startOffset = *endOffset = -1;
    const int n = static_cast<int>(shown.size());
    if (offset < 0 || offset > n) return {};
    int first = 0;
    int last = 0;
    UnitAt(reading.StartsOf(boundaryType), n, offset, first, last);
    // The last unit has none after it, so the answer is an empty range at the end of the text.
    if (last >= n) {
        *startOffset = *endOffset = n;
        return {};
    }
    // A unit's end is the next one's start, so looking up last gives the following unit: from
    // offset 6 with starts 0, 5, 9, the one beginning at 9.
    UnitAt(reading.StartsOf(boundaryType), n, last, *startOffset, *endOffset);
    return shown.mid(*startOffset, *endOffset - *startOffset);
}

int PageAccessible::characterCount() const { return static_cast<int>(Read().text.size()); }

QRect PageAccessible::characterRect(int offset) const {
    const Reading reading = Read();
    if (offset < 0 || offset >= reading.text.size()) return {};
    // A cursor made for measuring leaves the page's own cursor and selection as they are.
    QTextCursor cursor(Page()->document());
    cursor.setPosition(reading.PositionOf(offset));
    QRect at = Page()->cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QRect next = Page()->cursorRect(cursor);
    // cursorRect gives a narrow caret, so the character's width comes from where the next caret
    // stands, less 1 because a QRect includes its right edge. At the end of a line the next caret
    // is on another line, and the narrow rectangle stays.
    if (next.top() == at.top() && next.left() > at.left()) at.setRight(next.left() - 1);
    return QRect(Page()->viewport()->mapToGlobal(at.topLeft()), at.size());
}

int PageAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint inside = Page()->viewport()->mapFromGlobal(point);
    // cursorForPosition settles on the nearest position, so points outside the view have to be
    // turned away first.
    if (!Page()->viewport()->rect().contains(inside)) return -1;
    return Read().OffsetOf(Page()->cursorForPosition(inside).position());
}

void PageAccessible::scrollToSubstring(int startIndex, int) {
    const Reading reading = Read();
    QTextCursor cursor(Page()->document());
    cursor.setPosition(
        reading.PositionOf(std::clamp(startIndex, 0, static_cast<int>(reading.text.size()))));
    const QRect at = Page()->cursorRect(cursor);
    if (Page()->viewport()->rect().contains(at)) return;
    QScrollBar* bar = Page()->verticalScrollBar();
    // The rectangle is relative to the view, so its top is the distance to scroll to bring the
    // line to the upper edge, negative for a line above. The scroll bar limits the result near the
    // ends.
    bar->setValue(bar->value() + at.top());
}

// No attributes are reported, so the whole text counts as one run from 0 to n. An offset out of
// range gives -1 for both ends.
QString PageAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int n = characterCount();
    if (offset < 0 || offset > n) return {};
    *startOffset = 0;
    *endOffset = n;
    return {};
}
