/*
 * Lets assistive technology read, select in and change a QLineEdit. The field is read afresh for
 * each query and nothing is cached, so answers follow its current text, cursor and selection.
 * Offsets count characters from 0 up to the length of the text; they are clamped or tested here,
 * except in the word and line queries, which pass the text and offset on to TextUnits. Deleting
 * and inserting are both special cases of replaceText, which alone tests for a read-only field.
 */
#include "EditAccessible.h"

#include "TextUnits.h"

#include <QFontInfo>
#include <QLineEdit>

#include <algorithm>

EditAccessible::EditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* EditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

QString EditAccessible::Shown() const { return Edit()->text(); }

// The content is the value, while the name stays with the base, so what is typed does not take the
// place of the field's label.
QString EditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Shown();
    return QAccessibleWidget::text(t);
}

QAccessible::State EditAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Edit()->isReadOnly();
    s.readOnly = Edit()->isReadOnly();
    s.selectableText = true;
    s.multiLine = false;
    return s;
}

void* EditAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Each interface is a separate base with its own address, so the pointer must be cast to that
    // base before it becomes a void pointer.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void EditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // The field has at most one selection, number 0. For another number, or with nothing selected,
    // both offsets stay 0.
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int EditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

// As the field holds one selection, adding one replaces the old.
void EditAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void EditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) Edit()->deselect();
}

void EditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int n = characterCount();
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, 0, n);
    // A reversed range gives a negative length, which QLineEdit takes as a selection to the left:
    // (5, 2) selects characters 2 to 5 and leaves the cursor at 2.
    Edit()->setSelection(startOffset, endOffset - startOffset);
}

int EditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void EditAccessible::setCursorPosition(int position) {
    Edit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString EditAccessible::text(int startOffset, int endOffset) const {
    const QString shown = Shown();
    const int n = static_cast<int>(shown.size());
    // An end of -1 stands for the end of the text.
    if (endOffset < 0 || endOffset > n) endOffset = n;
    // The end is already within 0 to n, which clamp needs as its upper bound. In "abcd", a start
    // of 6 with an end of -1 becomes (4, 4), an empty string.
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

QString EditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    return TextUnits::At(Shown(), offset, boundaryType, startOffset, endOffset);
}

QString EditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return TextUnits::Before(Shown(), offset, boundaryType, startOffset, endOffset);
}

QString EditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    return TextUnits::After(Shown(), offset, boundaryType, startOffset, endOffset);
}

int EditAccessible::characterCount() const { return static_cast<int>(Shown().size()); }

// Gives a character's place on the screen. The field scrolls its text, so the place is measured
// from the cursor, whose position it does report. The end offset has no character and gives an
// empty rectangle.
QRect EditAccessible::characterRect(int offset) const {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics = Edit()->fontMetrics();
    // The toolkit's cursor rectangle reaches five pixels before the cursor itself.
    const int caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
    // With the cursor at pixel 40 after three characters 24 pixels wide, and 8 pixels before the
    // character asked for, x is 40 + 8 - 24 = 24.
    const int x = caret + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    // The line is taken as centred vertically: a 14-pixel face in a 20-pixel field starts at 3.
    const int top = (Edit()->height() - metrics.height()) / 2;
    const QRect local(x, top, metrics.horizontalAdvance(shown[offset]), metrics.height());
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

// The point is in screen coordinates. Inside the field the answer is a cursor position, so right
// of the text it is the length, not -1.
int EditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(local)) return -1;
    return Edit()->cursorPositionAt(local);
}

// The field scrolls to keep its cursor in view, so the cursor is moved to the end of the passage
// and stays there. The start is not used.
void EditAccessible::scrollToSubstring(int, int endIndex) { setCursorPosition(endIndex); }

// The whole field is one run: it is drawn in one face and one colour.
QString EditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int n = characterCount();
    if (offset < 0 || offset > n) return {};
    *startOffset = 0;
    *endOffset = n;
    const QFontInfo face(Edit()->font());
    return QStringLiteral("font-family:%1;font-size:%2pt;font-weight:%3;")
        .arg(face.family())
        .arg(face.pointSize())
        .arg(face.bold() ? 700 : 400);
}

void EditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void EditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void EditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // QLineEdit::setText works on a read-only field too, so the refusal has to come from here.
    if (Edit()->isReadOnly()) return;
    const int n = characterCount();
    startOffset = std::clamp(startOffset, 0, n);
    // The end is clamped from the start upwards, so a reversed range such as (5, 2) becomes an
    // insertion at 5 and removes nothing.
    endOffset = std::clamp(endOffset, startOffset, n);
    QString changed = Shown();
    changed.replace(startOffset, endOffset - startOffset, text);
    Edit()->setText(changed);
    // setText puts the cursor at the end, so it is set back to just after the new text: replacing
    // 1 to 3 of "abcdef" with "X" gives "aXdef" and the cursor at 2. setText also clears the
    // selection and the undo history.
    Edit()->setCursorPosition(startOffset + static_cast<int>(text.size()));
}
