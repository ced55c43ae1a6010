#include "EditAccessible.h"

#include <QFontInfo>
#include <QLineEdit>

#include <algorithm>

namespace {

enum class CharClass { Word, Space, Other };

CharClass ClassOf(QChar c) {
    if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_')) return CharClass::Word;
    if (c.isSpace()) return CharClass::Space;
    return CharClass::Other;
}

bool OneLineUnit(QAccessible::TextBoundaryType boundaryType) {
    return boundaryType != QAccessible::CharBoundary && boundaryType != QAccessible::WordBoundary;
}

} // namespace

EditAccessible::EditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* EditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

QString EditAccessible::Shown() const { return Edit()->text(); }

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
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void EditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = Edit()->selectionEnd();
}

int EditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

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
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

void EditAccessible::UnitAt(int offset, QAccessible::TextBoundaryType boundaryType, int& start,
                            int& end) const {
    const QString shown = Shown();
    const int n = static_cast<int>(shown.size());
    if (OneLineUnit(boundaryType) || n == 0) {
        start = 0;
        end = n;
        return;
    }
    if (boundaryType == QAccessible::CharBoundary) {
        start = offset;
        end = std::min(offset + 1, n);
        return;
    }
    // At the end of the text, the word is the one that ends there.
    const int at = std::min(offset, n - 1);
    const CharClass kind = ClassOf(shown[at]);
    start = end = at;
    ++end;
    if (kind == CharClass::Other) return;
    while (start > 0 && ClassOf(shown[start - 1]) == kind) --start;
    while (end < n && ClassOf(shown[end]) == kind) ++end;
}

QString EditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > characterCount()) return {};
    UnitAt(offset, boundaryType, *startOffset, *endOffset);
    return text(*startOffset, *endOffset);
}

QString EditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int n = characterCount();
    if (offset < 0 || offset > n) return {};
    int start = 0;
    int end = 0;
    UnitAt(offset, boundaryType, start, end);
    if (start == 0 || OneLineUnit(boundaryType)) {
        *startOffset = *endOffset = 0;
        return {};
    }
    UnitAt(start - 1, boundaryType, *startOffset, *endOffset);
    return text(*startOffset, *endOffset);
}

QString EditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const int n = characterCount();
    if (offset < 0 || offset > n) return {};
    int start = 0;
    int end = 0;
    UnitAt(offset, boundaryType, start, end);
    if (end >= n || OneLineUnit(boundaryType)) {
        *startOffset = *endOffset = n;
        return {};
    }
    UnitAt(end, boundaryType, *startOffset, *endOffset);
    return text(*startOffset, *endOffset);
}

int EditAccessible::characterCount() const { return static_cast<int>(Shown().size()); }

QRect EditAccessible::characterRect(int offset) const {
    const QString shown = Shown();
    if (offset < 0 || offset >= shown.size()) return {};
    const QFontMetrics metrics = Edit()->fontMetrics();
    // The toolkit's cursor rectangle reaches five pixels before the cursor itself.
    const int caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
    const int x = caret + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(Edit()->cursorPosition()));
    const int top = (Edit()->height() - metrics.height()) / 2;
    const QRect local(x, top, metrics.horizontalAdvance(shown[offset]), metrics.height());
    return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int EditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(local)) return -1;
    return Edit()->cursorPositionAt(local);
}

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
    if (Edit()->isReadOnly()) return;
    const int n = characterCount();
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = std::clamp(endOffset, startOffset, n);
    QString changed = Shown();
    changed.replace(startOffset, endOffset - startOffset, text);
    Edit()->setText(changed);
    Edit()->setCursorPosition(startOffset + static_cast<int>(text.size()));
}
