#include "EditControl.h"

#include "ControlStyle.h"
#include "Latin1.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

EditControl::EditControl(QWidget* dialog, int controlId, unsigned controlStyle,
                         std::string_view text)
    : QLineEdit(dialog), WindowHandle(controlId, controlStyle) {
    switch (controlStyle & 0x3) {
    case 1: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    case 2: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    default: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    setFrame(ControlStyle::Has(controlStyle, ControlStyle::kBorder));
    setFocusPolicy(ControlStyle::Has(controlStyle, ControlStyle::kTabStop) ? Qt::StrongFocus
                                                                           : Qt::ClickFocus);
    setTextMargins(1, 0, 1, 0);
    SetText(std::string(text));
}

std::string EditControl::Text() const { return ToLatin1(text()); }

void EditControl::SetText(const std::string& text) { setText(FromLatin1(text)); }

void EditControl::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditControl::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard != nullptr &&
        clipboard->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// Qt's own paste asks the owner of the clipboard what it holds for every question it has, each
// time waiting up to its timeout. Here the list of formats is asked for once: an owner that does
// not answer that is asked nothing more, and one that does has its text asked for.
void EditControl::Paste(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* held = clipboard != nullptr ? clipboard->mimeData(mode) : nullptr;
    if (held == nullptr || !held->formats().contains(QStringLiteral("text/plain"))) return;
    const QString text = held->text();
    if (!text.isEmpty() || hasSelectedText()) insert(text);
}

bool EditControl::event(QEvent* event) {
    // A shortcut override that is not accepted lets the window's shortcut take the key.
    if (event->type() == QEvent::ShortcutOverride && !hasSelectedText() &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}
