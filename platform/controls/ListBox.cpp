/*
 * Carries out list-box messages against a line store and draws the result, with a caret, an anchor
 * and Shift ranges worked by keyboard and mouse. Adding, deleting and clearing lines end in
 * Changed, which retires the accessible rows, puts the caret back in range and queues one Sync to
 * refit the scroll bar. Painting, clicks, keys and requests from assistive technology run a
 * pending Sync first, because the scroll bar's value is also the index of the top line. Paths that
 * move the caret or change selections as a user would also tell assistive technology, after the
 * state has changed.
 */
#include "ListBox.h"

#include "ControlStyle.h"
#include "EraLook.h"
#include "Latin1.h"
#include "ListAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Without stops of its own a list puts them every 32 dialog units.
constexpr int kDefaultStop = 32;
// paintEvent draws with this margin and TextLeft reports it, so both agree on where a line starts.
// Tab stops are measured from the text start, after the margin.
constexpr int kTextMargin = 2;

} // namespace

// The steps depend on their order: the font gives the row height, and Sync at the end divides by
// that height.
ListBox::ListBox(QWidget* dialog, int controlId, unsigned controlStyle, const DialogUnits& units)
    : QAbstractScrollArea(dialog), WindowHandle(controlId, controlStyle), units_(units) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(ControlStyle::Has(controlStyle, ControlStyle::kTabStop) ? Qt::StrongFocus
                                                                           : Qt::ClickFocus);
    viewport()->setAutoFillBackground(true);
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(p);
    setFont(EraLook::ListFont());
    // At least 1, because counting rows, painting and finding the clicked line all divide by it.
    rowHeight_ = std::max(1, fontMetrics().height());
    // Puts the default stop in place, since NextStop reads the last element of tabStops_ and needs
    // one to be there.
    SetTabStops(0, nullptr);
    verticalScrollBar()->setSingleStep(1);
    // focusInEvent is not told which widget had the focus before, so the application's own signal
    // supplies it.
    connect(qApp, &QApplication::focusChanged, this, &ListBox::RememberFocusFrom);
    Sync();
}

// The height is rounded down to whole rows plus the frame, with one row as the least. At height
// 100, frame width 1 and rows of 16, (100 - 2) / 16 gives 6 rows and a new height of 98.
void ListBox::FitWholeRows() {
    if (ControlStyle::Has(styleBits, ControlStyle::kListNoIntegralHeight)) return;
    const int frame = 2 * frameWidth();
    const int rows = std::max(1, (height() - frame) / rowHeight_);
    resize(width(), rows * rowHeight_ + frame);
}

int ListBox::TextLeft() const { return viewport()->x() + kTextMargin; }

int ListBox::TopIndex() const { return verticalScrollBar()->value(); }

// Counts whole rows; a row cut off at the bottom is left out. The minimum of 1 keeps paging and
// scrolling moving in a viewport lower than one row.
int ListBox::VisibleRows() const { return std::max(1, viewport()->height() / rowHeight_); }

// wParam is an index for some messages and a count for others. It is read as signed, so a negative
// number given by the caller is still negative when it is checked.
LRESULT ListBox::Message(unsigned message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case LB_ADDSTRING: return Add(reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: return Delete(index);
    case LB_ADDLINES: return AddLines(reinterpret_cast<LineBatch*>(lParam));
    case LB_DELETELINES: return DeleteLines(index, reinterpret_cast<const int*>(lParam));
    case LB_RESETCONTENT:
        lines_.Clear();
        caret_ = 0;
        Changed();
        return 0;
    // Here the arguments change places: wParam is the new state and lParam the line.
    case LB_SETSEL: return SetSelection(wParam != 0, static_cast<int>(lParam));
    case LB_GETSEL:
        if (!lines_.Valid(index)) return LB_ERR;
        return lines_.Selected(index) ? 1 : 0;
    // The caller's buffer needs room for the text and a closing null. LB_GETTEXTLEN gives the
    // length without that null, as does the value returned here.
    case LB_GETTEXT: {
        if (!lines_.Valid(index) || lParam == 0) return LB_ERR;
        const std::string_view text = lines_.Text(index);
        char* out = reinterpret_cast<char*>(lParam);
        std::memcpy(out, text.data(), text.size());
        out[text.size()] = '\0';
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN:
        if (!lines_.Valid(index)) return LB_ERR;
        return static_cast<LRESULT>(lines_.Text(index).size());
    case LB_GETCOUNT: return lines_.Count();
    case LB_GETSELCOUNT: return lines_.SelectedCount();
    // Here index is the number of entries the caller's array can take. With zero or less the
    // answer is 0, even for a null array.
    case LB_GETSELITEMS: {
        if (index <= 0) return 0;
        if (lParam == 0) return LB_ERR;
        return lines_.SelectedIndexes(reinterpret_cast<int*>(lParam), index);
    }
    case LB_SETTABSTOPS: SetTabStops(index, reinterpret_cast<const int*>(lParam)); return 1;
    default: return WindowHandle::Message(message, wParam, lParam);
    }
}

LRESULT ListBox::Add(const char* text) {
    if (text == nullptr) text = "";
    try {
        const int index = lines_.Add(text);
        // A line that lands at or before the caret pushes the caret's line down: with the caret at
        // 3, an insert at 3 makes it 4. The first line of an empty list leaves the caret at 0.
        if (index <= caret_ && lines_.Count() > 1) ++caret_;
        Changed();
        return index;
    } catch (const std::bad_alloc&) {
        return LB_ERRSPACE;
    }
}

// The caret stays on its line; in a list that was empty it goes to the batch's first line, as
// it would had the lines come one by one.
LRESULT ListBox::AddLines(LineBatch* batch) {
    if (batch == nullptr) return lines_.Count();
    try {
        // The caret is assigned after AddBatch has returned, so running out of memory leaves it
        // where it was.
        caret_ = lines_.AddBatch(*batch, lines_.Count() == 0 ? -1 : caret_);
    } catch (const std::bad_alloc&) {
        return LB_ERRSPACE;
    }
    Changed();
    return lines_.Count();
}

LRESULT ListBox::DeleteLines(int count, const int* indexes) {
    if (!lines_.RemoveMany(indexes, count)) return LB_ERR;
    // Moves the caret up by the number of deleted lines before it, which needs indexes in
    // ascending order. Deleting 1, 4 and 7 with the caret at 5 finds two smaller indexes and
    // leaves 3. If the caret's own line goes, the caret falls on the line that followed, or is
    // brought back by Changed at the end of the list.
    caret_ -=
        static_cast<int>(std::lower_bound(indexes, indexes + std::max(count, 0), caret_) - indexes);
    Changed();
    return lines_.Count();
}

LRESULT ListBox::Delete(int index) {
    if (!lines_.Remove(index)) return LB_ERR;
    // Deleting the caret's own line keeps the number, so the next line becomes current; after the
    // last line, Changed steps back by one.
    if (index < caret_) --caret_;
    Changed();
    return lines_.Count();
}

// An index of -1 means all lines. Positions do not change, so this repaints without Changed and
// leaves the caret and anchor alone; unlike ToggleLine, it sends no selection event.
LRESULT ListBox::SetSelection(bool select, int index) {
    if (index == -1) {
        lines_.SelectAll(select);
    } else {
        if (!lines_.Valid(index)) return LB_ERR;
        lines_.Select(index, select);
    }
    viewport()->update();
    return 0;
}

// Stops come in dialog units and are kept in pixels. No stops means the default spacing, one stop
// is a spacing of at least a pixel, and several are positions. Each path leaves at least one entry
// for NextStop.
void ListBox::SetTabStops(int count, const int* stops) {
    tabStops_.clear();
    if (count <= 0 || stops == nullptr) {
        tabStops_.push_back(units_.X(kDefaultStop));
    } else if (count == 1) {
        tabStops_.push_back(std::max(1, units_.X(stops[0])));
    } else {
        for (int i = 0; i < count; ++i) tabStops_.push_back(units_.X(stops[i]));
    }
    viewport()->update();
}

// The next stop to the right of x. Past the last given stop, stops repeat at the distance of the
// last two; a single stop repeats at its own distance.
int ListBox::NextStop(int x) const {
    // Takes the first stop beyond x, so the given stops need to be in ascending order.
    for (int stop : tabStops_)
        if (stop > x) return stop;
    const int last = tabStops_.back();
    const int step = tabStops_.size() > 1 ? std::max(1, last - tabStops_[tabStops_.size() - 2])
                                          : std::max(1, last);
    // By now x is at or past the last stop, so the division is never of a negative number. With
    // stops 40 and 100 the step is 60: x = 130 goes to 160, and x = 160 goes on to 220, since a
    // tab moves at least one pixel.
    return last + ((x - last) / step + 1) * step;
}

void ListBox::Changed() {
    // Lines that come and go move the lines a range was made of.
    anchor_ = caret_;
    extending_ = false;
    // A row stands for a position, so after any change it may stand for another line: screen
    // readers are given new rows, and the current line is said again.
    if (auto* face = dynamic_cast<ListAccessible*>(QAccessible::queryAccessibleInterface(this)))
        face->ForgetRows();
    // A deletion at the end can leave the caret one past the last line. An empty list keeps it at
    // 0.
    caret_ = std::clamp(caret_, 0, std::max(0, lines_.Count() - 1));
    AnnounceCurrent();
    // While a Sync is waiting, further changes add no second one, so thousands of lines added in
    // one turn cost one refit.
    if (syncPending_) return;
    syncPending_ = true;
    QMetaObject::invokeMethod(this, &ListBox::Sync, Qt::QueuedConnection);
}

// Painting or input may run this before the queued call arrives; that call then just repeats the
// work. With 100 lines and 10 visible rows the range is 0 to 90, so the last page is a full one.
void ListBox::Sync() {
    syncPending_ = false;
    const int count = lines_.Count();
    if (caret_ >= count) caret_ = std::max(0, count - 1);
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(VisibleRows());
    bar->setRange(0, std::max(0, count - VisibleRows()));
    viewport()->update();
}

void ListBox::paintEvent(QPaintEvent*) {
    // Lines added or removed since the last turn of the loop are counted in first.
    if (syncPending_) Sync();
    QPainter painter(viewport());
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    const int top = TopIndex();
    // One row more than fits whole, so that the row cut off at the bottom is painted too.
    const int rows = viewport()->height() / rowHeight_ + 1;
    const int width = viewport()->width();
    const QPalette& p = palette();
    for (int r = 0; r < rows && top + r < lines_.Count(); ++r) {
        const int row = top + r;
        const QRect line(0, r * rowHeight_, width, rowHeight_);
        const bool selected = lines_.Selected(row);
        if (selected) painter.fillRect(line, p.color(QPalette::Highlight));
        painter.setPen(selected ? p.color(QPalette::HighlightedText) : p.color(QPalette::Text));
        const std::string_view text = lines_.Text(row);
        int x = 0;
        std::size_t from = 0;
        // Draws field by field, with x counted from the text start. With a single stop at 50, a
        // first field 20 pixels wide puts the second at 50, and one 60 wide puts it at 100. Two
        // tabs in a row make an empty field, which still advances a stop.
        while (true) {
            const std::size_t tab = text.find('\t', from);
            const std::size_t end = tab == std::string_view::npos ? text.size() : tab;
            const QString field = FromLatin1(text.substr(from, end - from));
            painter.drawText(kTextMargin + x, line.top() + metrics.ascent(), field);
            if (tab == std::string_view::npos) break;
            x = NextStop(x + metrics.horizontalAdvance(field));
            from = tab + 1;
        }
        if (row == caret_ && hasFocus()) EraLook::FocusRect(painter, line);
    }
    // An empty list has no current line to mark, so the focus shows where the first line would be.
    if (lines_.Count() == 0 && hasFocus())
        EraLook::FocusRect(painter, QRect(0, 0, width, rowHeight_));
}

// Takes targets beyond either end and clamps them, then scrolls no further than needed: with 10
// visible rows from 0, moving to 12 makes 3 the top line. The anchor is left to the caller,
// because ExtendTo must keep it.
void ListBox::MoveCaret(int row) {
    const int count = lines_.Count();
    if (count == 0) return;
    const int before = caret_;
    caret_ = std::clamp(row, 0, count - 1);
    QScrollBar* bar = verticalScrollBar();
    if (caret_ < bar->value())
        bar->setValue(caret_);
    else if (caret_ >= bar->value() + VisibleRows())
        bar->setValue(caret_ - VisibleRows() + 1);
    if (caret_ != before) AnnounceCurrent();
    viewport()->update();
}

void ListBox::ToggleLine(int row) {
    if (!lines_.Valid(row)) return;
    lines_.Select(row, !lines_.Selected(row));
    AnnounceSelection(row, row);
    viewport()->update();
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) return;
    // Refitting the range can change the top line, so it has to happen before the click is turned
    // into a row.
    if (syncPending_) Sync();
    const int row = TopIndex() + static_cast<int>(event->position().y()) / rowHeight_;
    if (!lines_.Valid(row)) return;
    if ((event->modifiers() & Qt::ShiftModifier) != 0) {
        ExtendTo(row);
        return;
    }
    // The caret is set directly, not through MoveCaret, which would scroll a row cut off at the
    // bottom while it is being clicked.
    const bool moved = caret_ != row;
    caret_ = row;
    SetAnchor(row);
    ToggleLine(row);
    if (moved) AnnounceCurrent();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    if (syncPending_) Sync();
    if (event->matches(QKeySequence::SelectAll)) {
        lines_.SelectAll(true);
        AnnounceSelection(0, lines_.Count() - 1);
        viewport()->update();
        return;
    }
    // Arrows on the number pad carry an extra flag; without it they match the plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    int row = 0;
    if (MovementTarget(event->key(), row) &&
        (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        if (modifiers == Qt::ShiftModifier) {
            ExtendTo(row);
        } else {
            MoveCaret(row);
            // Uses caret_, not row, because MoveCaret may have clamped the target.
            SetAnchor(caret_);
        }
        return;
    }
    if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) {
        ToggleLine(caret_);
        SetAnchor(caret_);
        return;
    }
    // Esc is used up only when the focus really goes back; otherwise the event is ignored and
    // passes on to the parent.
    if (event->key() == Qt::Key_Escape && ReturnFocus()) return;
    event->ignore();
}

// Targets are not clamped here: Up on the first line gives -1, and so does End in an empty list.
// MoveCaret and ExtendTo bring them into range.
bool ListBox::MovementTarget(int key, int& row) const {
    switch (key) {
    case Qt::Key_Up: row = caret_ - 1; return true;
    case Qt::Key_Down: row = caret_ + 1; return true;
    case Qt::Key_PageUp: row = caret_ - VisibleRows(); return true;
    case Qt::Key_PageDown: row = caret_ + VisibleRows(); return true;
    case Qt::Key_Home: row = 0; return true;
    case Qt::Key_End: row = lines_.Count() - 1; return true;
    default: return false;
    }
}

// Ending the range here means the next ExtendTo starts afresh and deselects nothing.
void ListBox::SetAnchor(int row) {
    anchor_ = std::max(0, row);
    extending_ = false;
}

// The lines from the anchor to row become selected. Lines of the previous range that the new one
// no longer takes in lose their selection, so that Shift+Up takes back a Shift+Down.
void ListBox::ExtendTo(int row) {
    const int count = lines_.Count();
    if (count == 0) return;
    row = std::clamp(row, 0, count - 1);
    const int anchor = std::clamp(anchor_, 0, count - 1);
    const int first = std::min(anchor, row);
    const int last = std::max(anchor, row);
    // caret_ is still the far end of the previous range. With anchor 5 and caret 8, extending to 6
    // deselects 7 and 8; extending to 3 deselects 6 to 8 and selects 3 to 5.
    if (extending_) {
        const int before = std::min(anchor, std::clamp(caret_, 0, count - 1));
        const int after = std::max(anchor, std::clamp(caret_, 0, count - 1));
        for (int i = before; i <= after; ++i)
            if (i < first || i > last) lines_.Select(i, false);
    }
    for (int i = first; i <= last; ++i) lines_.Select(i, true);
    // Spans both the old and new ranges, so lines that lost their selection are announced too.
    // This must precede MoveCaret, which overwrites the old end.
    AnnounceSelection(std::min(first, caret_), std::max(last, caret_));
    anchor_ = anchor;
    extending_ = true;
    MoveCaret(row);
}

// Focus coming back from another window (a dialog the list's window opened) keeps the control
// to return to.
void ListBox::RememberFocusFrom(QWidget* previous, QWidget* now) {
    // previous is null when the focus arrives from outside the application's widgets; the control
    // remembered earlier is then kept.
    if (now != this || previous == nullptr || previous == this) return;
    if (previous->window() == window()) returnFocus_ = previous;
}

// A control that has been destroyed reads as null through the QPointer. One that is hidden or
// disabled cannot take the focus, so Esc is not claimed for it.
bool ListBox::TakesEscape() const {
    return returnFocus_ != nullptr && hasFocus() && returnFocus_->isVisible() &&
           returnFocus_->isEnabled();
}

bool ListBox::ReturnFocus() {
    if (!TakesEscape()) return false;
    QPointer<QWidget> target = returnFocus_;
    // Forgotten before the focus moves, so code run by the move finds no old target; the next
    // arrival from another control sets a new one.
    returnFocus_ = nullptr;
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

QString ListBox::SpokenLine(int row) const {
    if (!lines_.Valid(row)) return {};
    const std::string_view text = lines_.Text(row);
    // A reader gets the raw line, tabs included, and its words replace the default reading
    // entirely.
    if (reader_ != nullptr) return FromLatin1(reader_(text));
    QString spoken = FromLatin1(text);
    return spoken.replace(QLatin1Char('\t'), QStringLiteral(", "));
}

QRect ListBox::RowRect(int row) const {
    return QRect(0, (row - TopIndex()) * rowHeight_, viewport()->width(), rowHeight_);
}

// Moves the anchor but not the caret, so the current line stays where the user left it.
void ListBox::ToggleFromOutside(int row) {
    if (syncPending_) Sync();
    if (!lines_.Valid(row)) return;
    ToggleLine(row);
    SetAnchor(row);
}

void ListBox::FocusLine(int row) {
    if (syncPending_) Sync();
    if (!lines_.Valid(row)) return;
    setFocus(Qt::OtherFocusReason);
    MoveCaret(row);
    SetAnchor(caret_);
}

// The current line is what has the focus inside the list, so a screen reader says it.
void ListBox::AnnounceCurrent() {
    // The focus test also covers the call queued by focusInEvent, since the focus may have left
    // again before it runs. The child number sent is the line's index.
    if (!QAccessible::isActive() || !hasFocus() || !lines_.Valid(caret_)) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(caret_);
    QAccessible::updateAccessibility(&event);
}

// Each line says its own change; a change to many lines at once is one event for the list.
void ListBox::AnnounceSelection(int first, int last) {
    constexpr int kOneByOne = 64;
    if (!QAccessible::isActive() || last < first) return;
    // Up to 64 lines are announced singly; 65 lines give a difference of 64 and become one event.
    if (last - first >= kOneByOne) {
        QAccessibleEvent event(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&event);
        return;
    }
    for (int row = first; row <= last; ++row) {
        if (!lines_.Valid(row)) continue;
        QAccessibleEvent event(this, QAccessible::Selection);
        event.setChild(row);
        QAccessible::updateAccessibility(&event);
    }
}

// A new height changes how many rows fit, and with it the page step and range.
void ListBox::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Sync();
}

void ListBox::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The list's own focus news follows this event; the current line must come after it.
    QMetaObject::invokeMethod(this, &ListBox::AnnounceCurrent, Qt::QueuedConnection);
    viewport()->update();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Rows are placed from the scroll bar's value, so a repaint is all a scroll needs.
void ListBox::scrollContentsBy(int, int) { viewport()->update(); }
