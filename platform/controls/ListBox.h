#pragma once

#include "DialogUnits.h"
#include "LineStore.h"
#include "ListCalls.h"
#include "WindowHandle.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include <vector>

// The sorted, multiple-selection list with tab stops. It paints only the lines in view from its
// own store, and brings its scroll bar up to date once per turn of the event loop rather than
// once per line, so that tens of thousands of lines come and go quickly.
class ListBox : public QAbstractScrollArea, public WindowHandle {
    Q_OBJECT
public:
    ListBox(QWidget* dialog, int controlId, unsigned controlStyle, const DialogUnits& units);

    QWidget* Widget() override { return this; }
    LRESULT Message(unsigned message, WPARAM wParam, LPARAM lParam) override;
    bool TakesFocus() const override { return true; }
    // While the list holds the focus that another control of its window had, Esc gives it back.
    bool TakesEscape() const override;

    // Shortens the list to whole lines, as a list without the no-integral-height style is.
    void FitWholeRows();

    const LineStore& Lines() const { return lines_; }
    int Caret() const { return caret_; }
    int TopIndex() const;
    int RowHeight() const { return rowHeight_; }
    // Tab stops in pixels from the start of a line.
    const std::vector<int>& TabStops() const { return tabStops_; }
    // Where lines start, in the list's own coordinates.
    int TextLeft() const;

    // The side that assistive technology works: how a line is read, where it is drawn, and
    // selecting or moving to it as a user would.
    void SetReader(LineReader reader) { reader_ = reader; }
    QString SpokenLine(int row) const;
    QRect RowRect(int row) const;
    void ToggleFromOutside(int row);
    void FocusLine(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    LRESULT Add(const char* text);
    LRESULT AddLines(LineBatch* batch);
    LRESULT Delete(int index);
    LRESULT DeleteLines(int count, const int* indexes);
    LRESULT SetSelection(bool select, int index);
    void SetTabStops(int count, const int* stops);
    void Changed();
    void Sync();
    int VisibleRows() const;
    void MoveCaret(int row);
    void ToggleLine(int row);
    // The keyboard and Shift-click side: the current line, the anchor and Shift ranges.
    void RememberFocusFrom(QWidget* previous, QWidget* now);
    bool ReturnFocus();
    void SetAnchor(int row);
    void ExtendTo(int row);
    // The line a movement key leads to; false for any other key.
    bool MovementTarget(int key, int& row) const;
    // Tell assistive technology about the current line and selections that changed.
    void AnnounceCurrent();
    void AnnounceSelection(int first, int last);
    int NextStop(int x) const;

    LineStore lines_;
    DialogUnits units_;
    std::vector<int> tabStops_;
    int rowHeight_ = 16;
    int caret_ = 0;
    // Where a Shift range starts: the line last clicked, toggled or moved to without Shift.
    int anchor_ = 0;
    // The lines of the last Shift range, from the anchor to the caret, while it lasts.
    bool extending_ = false;
    QPointer<QWidget> returnFocus_;
    LineReader reader_ = nullptr;
    bool syncPending_ = false;
};
