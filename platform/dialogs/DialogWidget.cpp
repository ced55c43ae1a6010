#include "DialogWidget.h"

#include "BorButton.h"
#include "BorRadio.h"
#include "BorShade.h"
#include "BorStatic.h"
#include "ButtonNames.h"
#include "ControlAccess.h"
#include "ControlStyle.h"
#include "DialogTemplates.h"
#include "EditControl.h"
#include "EraLook.h"
#include "ListBox.h"
#include "SystemMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cctype>

namespace {

bool SameClass(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

Qt::WindowFlags FlagsFor(std::uint32_t style, bool topLevel) {
    Qt::WindowFlags flags = topLevel ? Qt::Window : Qt::Dialog;
    if (!ControlStyle::Has(style, ControlStyle::kCaption)) return flags | Qt::FramelessWindowHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (ControlStyle::Has(style, ControlStyle::kSystemMenu))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (ControlStyle::Has(style, ControlStyle::kMinimizeBox)) flags |= Qt::WindowMinimizeButtonHint;
    if (ControlStyle::Has(style, ControlStyle::kMaximizeBox)) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

LPARAM PackPoint(const QPoint& p) {
    return static_cast<LPARAM>((static_cast<std::uint32_t>(p.y() & 0xFFFF) << 16) |
                               static_cast<std::uint32_t>(p.x() & 0xFFFF));
}

} // namespace

DialogWidget::DialogWidget(DialogClient* object, const resources::DialogTemplate& dialog,
                           QWidget* parent, bool modal)
    : QDialog(parent, FlagsFor(dialog.style, parent == nullptr)), object_(object),
      template_(dialog), units_(EraLook::DialogFont()), modal_(modal) {
    styleBits = dialog.style;
    setFont(EraLook::DialogFont());
    setPalette(EraLook::Palette());
    setAutoFillBackground(true);
    setSizeGripEnabled(false);
    setWindowTitle(
        QString::fromLatin1(dialog.caption.data(), static_cast<qsizetype>(dialog.caption.size())));
    if (ControlStyle::Has(dialog.style, ControlStyle::kSystemMenu))
        systemMenu_ = std::make_unique<MenuHandle>(dialog.style);

    // The template gives the client area; a frame, if any, comes round it.
    setFixedSize(units_.X(dialog.w), units_.Y(dialog.h));
    const QPoint offset(units_.X(dialog.x), units_.Y(dialog.y));
    if (parent != nullptr) {
        move(parent->mapToGlobal(offset));
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        move((screen != nullptr ? screen->geometry().topLeft() : QPoint()) + offset);
    }
    BuildControls();
    EquipControls(*this);
}

DialogWidget::~DialogWidget() {
    if (object_ != nullptr) object_->WindowDestroyed(this);
}

void DialogWidget::BuildControls() {
    for (const resources::ControlRow& row : template_.controls) {
        const std::string_view kind = row.windowClass;
        WindowHandle* control = nullptr;
        if (SameClass(kind, "BorBtn")) {
            auto* button = new BorButton(this, row.id, row.style, ButtonName(template_, row.id));
            if (button->ButtonKind() != BorButton::Kind::Picture)
                connect(button, &QAbstractButton::clicked, this,
                        [this, button] { Command(button); });
            control = button;
        } else if (SameClass(kind, "BorRadio")) {
            auto* radio = new BorRadio(this, row.id, row.style);
            connect(radio, &QAbstractButton::clicked, this, [this, radio] { RadioClicked(radio); });
            radio->SetText(std::string(row.text));
            control = radio;
        } else if (SameClass(kind, "BorShade")) {
            control = new BorShade(this, row.id, row.style, row.text);
        } else if (SameClass(kind, "EDIT")) {
            control = new EditControl(this, row.id, row.style, row.text);
        } else if (SameClass(kind, "LISTBOX")) {
            control = new ListBox(this, row.id, row.style, units_);
        } else {
            const bool icon =
                SameClass(kind, "STATIC") && (row.style & 0xF) == ControlStyle::kStaticIcon;
            control = new BorStatic(this, row.id, row.style, row.text, icon);
        }
        QWidget* widget = control->Widget();
        widget->setGeometry(units_.Rect(row.x, row.y, row.w, row.h));
        if (auto* list = dynamic_cast<ListBox*>(control)) list->FitWholeRows();
        if (auto* label = dynamic_cast<BorStatic*>(control);
            label != nullptr && (row.style & 0xF) == 3)
            label->SetText(std::string(row.text));
        if (!ControlStyle::Has(row.style, ControlStyle::kVisible)) widget->hide();
        if (ControlStyle::Has(row.style, ControlStyle::kDisabled)) widget->setEnabled(false);
        widget->installEventFilter(this);
        controls_.push_back(control);
    }
    // Frames lie beneath everything, whatever their place in the template.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (dynamic_cast<BorShade*>(*it) != nullptr) (*it)->Widget()->lower();
}

void DialogWidget::Detach() {
    object_ = nullptr;
    Retire();
    for (WindowHandle* control : controls_) control->Retire();
    hide();
}

WindowHandle* DialogWidget::Control(int controlId) const {
    if (lastFound_ != nullptr && lastFound_->id == controlId) return lastFound_;
    for (WindowHandle* control : controls_) {
        if (control->id == controlId) {
            lastFound_ = control;
            return control;
        }
    }
    return nullptr;
}

std::size_t DialogWidget::IndexOf(const WindowHandle* control) const {
    const auto found = std::find(controls_.begin(), controls_.end(), control);
    return found == controls_.end() ? kNone : static_cast<std::size_t>(found - controls_.begin());
}

std::string DialogWidget::Text() const { return windowTitle().toLatin1().toStdString(); }

void DialogWidget::SetText(const std::string& text) {
    setWindowTitle(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

LRESULT DialogWidget::Perform(unsigned index, TMessage& msg) {
    if (object_ == nullptr) return 0;
    object_->Perform(index, msg);
    return msg.Result;
}

LRESULT DialogWidget::Message(unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return WindowHandle::Message(message, wParam, lParam);
    case WM_COMMAND: {
        // A command from a control names it in lParam; one from a menu or an accelerator does not.
        TMessage msg{this, message, wParam, lParam, 0};
        const unsigned id = static_cast<unsigned>(wParam & 0xFFFF);
        return Perform(lParam != 0 ? id_First + id : cm_First + id, msg);
    }
    default: {
        TMessage msg{this, message, wParam, lParam, 0};
        return Perform(message, msg);
    }
    }
}

void DialogWidget::Command(WindowHandle* control) {
    TMessage msg{this, WM_COMMAND, static_cast<WPARAM>(control->id & 0xFFFF),
                 reinterpret_cast<LPARAM>(control), 0};
    Perform(ControlIndex(control->id), msg);
}

void DialogWidget::RadioClicked(BorRadio* radio) {
    if (radio->Automatic()) CheckExclusively(radio);
    Command(radio);
}

void DialogWidget::CheckExclusively(BorRadio* radio) {
    const std::size_t index = IndexOf(radio);
    if (index == kNone) return;
    const auto [first, end] = GroupOf(index);
    for (std::size_t i = first; i < end; ++i)
        if (auto* other = dynamic_cast<BorRadio*>(controls_[i])) other->setChecked(other == radio);
}

void DialogWidget::CloseRequest() {
    TMessage msg{this, WM_CLOSE, 0, 0, 0};
    Perform(WM_CLOSE, msg);
}

std::pair<std::size_t, std::size_t> DialogWidget::GroupOf(std::size_t index) const {
    std::size_t first = index;
    while (first > 0 && !ControlStyle::Has(controls_[first]->styleBits, ControlStyle::kGroup))
        --first;
    std::size_t end = index + 1;
    while (end < controls_.size() &&
           !ControlStyle::Has(controls_[end]->styleBits, ControlStyle::kGroup))
        ++end;
    return {first, end};
}

bool DialogWidget::Reachable(const WindowHandle* control) const {
    auto* widget = const_cast<WindowHandle*>(control)->Widget();
    return control->TakesFocus() && !widget->isHidden() && widget->isEnabled();
}

// A radio group is reached at its checked button (or its first, when none is checked), whether
// or not the button has the tab-stop style.

bool DialogWidget::TabStop(std::size_t index) const {
    const WindowHandle* control = controls_[index];
    if (!Reachable(control)) return false;
    if (ControlStyle::Has(control->styleBits, ControlStyle::kTabStop)) return true;
    if (!control->IsRadio()) return false;
    const auto [first, end] = GroupOf(index);
    std::size_t chosen = kNone;
    for (std::size_t i = first; i < end && chosen == kNone; ++i)
        if (auto* radio = dynamic_cast<const BorRadio*>(controls_[i]);
            radio != nullptr && radio->isChecked() && Reachable(radio))
            chosen = i;
    for (std::size_t i = first; i < end && chosen == kNone; ++i)
        if (controls_[i]->IsRadio() && Reachable(controls_[i])) chosen = i;
    return chosen == index;
}

WindowHandle* DialogWidget::FocusedControl() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != this) focus = focusWidget();
    for (WindowHandle* control : controls_)
        if (control->Widget() == focus) return control;
    return nullptr;
}

void DialogWidget::MoveTab(bool forward) {
    const std::size_t n = controls_.size();
    if (n == 0) return;
    const std::size_t current = IndexOf(FocusedControl());
    for (std::size_t step = 1; step <= n; ++step) {
        std::size_t i = 0;
        if (current == kNone)
            i = forward ? step - 1 : n - step;
        else
            i = forward ? (current + step) % n : (current + n - step % n) % n;
        if (TabStop(i)) {
            controls_[i]->Widget()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void DialogWidget::MoveInGroup(WindowHandle* from, bool forward) {
    const std::size_t index = IndexOf(from);
    if (index == kNone) return;
    const auto [first, end] = GroupOf(index);
    const std::size_t size = end - first;
    for (std::size_t step = 1; step < size; ++step) {
        const std::size_t offset = index - first;
        const std::size_t i =
            first + (forward ? (offset + step) % size : (offset + size - step) % size);
        WindowHandle* target = controls_[i];
        if (!Reachable(target)) continue;
        target->Widget()->setFocus(Qt::OtherFocusReason);
        if (auto* radio = dynamic_cast<BorRadio*>(target); radio != nullptr && radio->Automatic())
            RadioClicked(radio);
        return;
    }
}

void DialogWidget::FocusFirst() {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (TabStop(i)) {
            controls_[i]->Widget()->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool DialogWidget::DialogKey(QKeyEvent* event, WindowHandle* focus) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (moving_) {
        // Enter or Esc puts down a window that follows the mouse.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) EndMove();
        return true;
    }
    if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        CloseRequest();
        return true;
    }
    if (key == Qt::Key_Space && modifiers == Qt::AltModifier) {
        if (systemMenu_) OpenSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (!KeyboardEnabled()) return false;
    switch (key) {
    case Qt::Key_Tab:
        if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
        MoveTab((modifiers & Qt::ShiftModifier) == 0);
        return true;
    case Qt::Key_Backtab: MoveTab(false); return true;
    case Qt::Key_Escape:
        if (focus != nullptr && focus->TakesEscape()) return false;
        if (modal_) {
            TMessage msg{this, WM_COMMAND, IDCANCEL, 0, 0};
            Perform(ControlIndex(IDCANCEL), msg);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        if (modifiers != Qt::NoModifier) return false;
        // Enter presses the focused button. Elsewhere a modal dialog's Enter is its OK, and the
        // main window's presses its first button, the command that starts a group.
        if (focus != nullptr && focus->IsPushButton()) {
            Command(focus);
            return true;
        }
        WindowHandle* target = modal_ ? Control(IDOK) : Control(IDRETRY);
        if (target != nullptr && target->IsPushButton() &&
            (modal_ || ControlStyle::Has(target->styleBits, ControlStyle::kGroup)))
            Command(target);
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (focus == nullptr || !(focus->IsPushButton() || focus->IsRadio())) return false;
        if (modifiers != Qt::NoModifier) return false;
        MoveInGroup(focus, key == Qt::Key_Down || key == Qt::Key_Right);
        return true;
    default: return false;
    }
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (WindowHandle* control : controls_) {
            if (control->Widget() == watched)
                return DialogKey(static_cast<QKeyEvent*>(event), control);
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool DialogWidget::focusNextPrevChild(bool next) {
    if (KeyboardEnabled()) MoveTab(next);
    return true;
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    if (!DialogKey(event, FocusedControl())) event->ignore();
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    // A pop-up without a frame still shows its edge: a black line round a raised bevel.
    QPainter painter(this);
    painter.setPen(EraLook::kFrame);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    EraLook::Bevel(painter, rect().adjusted(1, 1, -1, -1), true, 1);
}

void DialogWidget::mousePressEvent(QMouseEvent* event) {
    // While the window follows the mouse, a press only prepares the release that ends it.
    if (moving_) return;
    const QPoint local = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        lastPress_ = event->globalPosition().toPoint();
        hasLastPress_ = true;
        TMessage msg{this, WM_LBUTTONDOWN, 1, PackPoint(local), 0};
        Perform(WM_LBUTTONDOWN, msg);
    } else if (event->button() == Qt::RightButton && systemMenu_ && childAt(local) == nullptr) {
        // Only the bare surface opens the menu, not a control that passes the button on.
        OpenSystemMenu(event->globalPosition().toPoint());
    }
}

void DialogWidget::StartMove() {
    if (QWindow* window = windowHandle();
        window != nullptr && isVisible() && window->startSystemMove())
        return;
    const QPoint start = hasLastPress_ ? lastPress_ : QCursor::pos();
    moveOffset_ = start - pos();
    moving_ = true;
    grabMouse();
}

void DialogWidget::mouseMoveEvent(QMouseEvent* event) {
    if (moving_) move(event->globalPosition().toPoint() - moveOffset_);
}

void DialogWidget::mouseReleaseEvent(QMouseEvent* event) {
    hasLastPress_ = false;
    if (!moving_) return;
    move(event->globalPosition().toPoint() - moveOffset_);
    EndMove();
}

void DialogWidget::EndMove() {
    moving_ = false;
    releaseMouse();
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The window object decides whether and how its window closes.
    event->ignore();
    CloseRequest();
}

void DialogWidget::done(int code) {
    ended_ = true;
    QDialog::done(code);
}

void DialogWidget::reject() { CloseRequest(); }

void DialogWidget::ResetSystemMenu() {
    if (systemMenu_) systemMenu_->Reset();
}

void DialogWidget::OpenSystemMenu(const QPoint& globalPosition) {
    if (!systemMenu_) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("SystemMenu"));
    for (const MenuHandle::Item& item : systemMenu_->items) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text.c_str()));
        action->setData(item.id);
        if (item.id == SC_RESTORE) action->setEnabled(isMinimized());
        if (item.id == SC_MINIMIZE) action->setEnabled(!isMinimized());
    }
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        const WPARAM id = action->data().toUInt();
        // The menu closes first; the command may close the window.
        QMetaObject::invokeMethod(
            this,
            [this, id] {
                TMessage msg{this, WM_SYSCOMMAND, id, 0, 0};
                Perform(WM_SYSCOMMAND, msg);
            },
            Qt::QueuedConnection);
    });
    menu->popup(globalPosition);
}

bool DialogWidget::KeyboardEnabled() const {
    return modal_ || (object_ != nullptr && object_->HandlesDialogKeys());
}

unsigned DialogWidget::ControlIndex(int id) {
    return id_First + (static_cast<unsigned>(id) & 0xFFFF);
}
