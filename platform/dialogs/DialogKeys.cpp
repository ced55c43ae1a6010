/*
 * Turns key presses into focus moves, button presses and window commands. Keys come from a control
 * through eventFilter or from the dialog through keyPressEvent, and both hand them to DialogKey,
 * whose result tells whether the key was used up. DialogKey tests for a window move in progress
 * first, then for the window's own keys, and for navigation keys only if KeyboardEnabled allows
 * them. Navigation works on the order of controls_, where a control with the group style starts a
 * new group.
 */
#include "DialogWidget.h"

#include "BorRadio.h"
#include "ControlStyle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>

#include <algorithm>

// Gives a half-open range. With the group style on controls 0 and 3 of six, index 4 gives {3, 6}
// and index 1 gives {0, 3}. Controls ahead of the first group style form a group from 0. The index
// must be valid.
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
    // For radio buttons without the tab-stop style, one per group is the stop. With radio buttons
    // at 3, 4 and 5 and 4 checked, only index 4 returns true.
    const auto [first, end] = GroupOf(index);
    std::size_t chosen = kNone;
    for (std::size_t i = first; i < end && chosen == kNone; ++i)
        if (auto* radio = dynamic_cast<const BorRadio*>(controls_[i]);
            radio != nullptr && radio->isChecked() && Reachable(radio))
            chosen = i;
    // Also reached when the checked button is hidden or disabled, so that the group can still be
    // entered.
    for (std::size_t i = first; i < end && chosen == kNone; ++i)
        if (controls_[i]->IsRadio() && Reachable(controls_[i])) chosen = i;
    return chosen == index;
}

WindowHandle* DialogWidget::FocusedControl() const {
    QWidget* focus = QApplication::focusWidget();
    // When the application's focus is nowhere or in another window, the dialog's own remembered
    // focus widget stands in.
    if (focus == nullptr || focus->window() != this) focus = focusWidget();
    for (WindowHandle* control : controls_)
        if (control->Widget() == focus) return control;
    return nullptr;
}

void DialogWidget::MoveTab(bool forward) {
    const std::size_t n = controls_.size();
    if (n == 0) return;
    const std::size_t current = IndexOf(FocusedControl());
    // Runs up to n so that the current control is tried last, after a full round. With no current
    // control, forward starts at 0 and backward at n - 1.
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
    // Wraps within the group and stops short of the starting control. In a group of 3 to 5,
    // forward from 5 has offset 2 and size 3, so (2 + 1) % 3 leads back to 3.
    for (std::size_t step = 1; step < size; ++step) {
        const std::size_t offset = index - first;
        const std::size_t i =
            first + (forward ? (offset + step) % size : (offset + size - step) % size);
        WindowHandle* target = controls_[i];
        if (!Reachable(target)) continue;
        target->Widget()->setFocus(Qt::OtherFocusReason);
        // An automatic radio button is chosen as the focus reaches it; other controls only get the
        // focus.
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

// Returns true when the key is used up; false leaves it to the control or, from keyPressEvent, to
// the event's parent. The focus may be null.
bool DialogWidget::DialogKey(QKeyEvent* event, WindowHandle* focus) {
    // Without this, Enter and the arrows of the numeric keypad would fail the comparisons with
    // NoModifier below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (moving_) {
        // The arrows move a window that follows the mouse by a step, Enter puts it down, and Esc
        // puts it back where it was.
        constexpr int kStep = 8;
        QPoint step;
        switch (key) {
        case Qt::Key_Left: step = QPoint(-kStep, 0); break;
        case Qt::Key_Right: step = QPoint(kStep, 0); break;
        case Qt::Key_Up: step = QPoint(0, -kStep); break;
        case Qt::Key_Down: step = QPoint(0, kStep); break;
        case Qt::Key_Escape: move(moveStart_); [[fallthrough]];
        case Qt::Key_Return:
        case Qt::Key_Enter: EndMove(); return true;
        // Other keys are swallowed too, so that no control acts while the window is moving.
        default: return true;
        }
        // FollowMouse places the window at the pointer less this offset, so the offset must change
        // with the step or the next motion would undo it. With the pointer at 100 and the window
        // at 60, Right makes the offset 32 and the window 68, and 100 - 32 is 68 again.
        moveOffset_ -= step;
        move(pos() + step);
        return true;
    }
    if (key == Qt::Key_F4 && modifiers == Qt::AltModifier) {
        CloseRequest();
        return true;
    }
    // Used up even when there is no system menu to open.
    if (key == Qt::Key_Space && modifiers == Qt::AltModifier) {
        if (systemMenu_) OpenSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    // Desktops keep Alt+Space for their own window menu; these reach this one.
    if (((key == Qt::Key_F10 && modifiers == Qt::ShiftModifier) ||
         (key == Qt::Key_Menu && modifiers == Qt::NoModifier)) &&
        systemMenu_) {
        OpenSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    // The keys above work in windows that leave navigation keys alone; those below do not.
    if (!KeyboardEnabled()) return false;
    switch (key) {
    case Qt::Key_Tab:
        if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
        MoveTab((modifiers & Qt::ShiftModifier) == 0);
        return true;
    // Qt usually reports Shift+Tab as this key of its own.
    case Qt::Key_Backtab: MoveTab(false); return true;
    case Qt::Key_Escape:
        // A control that has its own use for Esc gets it before the dialog can cancel.
        if (focus != nullptr && focus->TakesEscape()) return false;
        // Cancelling goes through the same response table as other messages. In a modeless window
        // Esc is used up without effect.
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
        // Elsewhere, as in an edit field, the arrows stay with the control.
        if (focus == nullptr || !(focus->IsPushButton() || focus->IsRadio())) return false;
        if (modifiers != Qt::NoModifier) return false;
        MoveInGroup(focus, key == Qt::Key_Down || key == Qt::Key_Right);
        return true;
    default: return false;
    }
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event) {
    // The Menu key opens the window's menu from every control, an edit field's own included.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard &&
        systemMenu_) {
        OpenSystemMenu(mapToGlobal(QPoint(0, 0)));
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        // Only keys bound for one of the dialog's controls are taken here; when DialogKey returns
        // false, the control receives the event as usual.
        for (WindowHandle* control : controls_) {
            if (control->Widget() == watched)
                return DialogKey(static_cast<QKeyEvent*>(event), control);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Tab order comes from MoveTab rather than Qt's focus chain, and the answer is true even when the
// focus stays put.
bool DialogWidget::focusNextPrevChild(bool next) {
    if (KeyboardEnabled()) MoveTab(next);
    return true;
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    // QDialog's handler is not called, so its own treatment of Esc and Enter never applies here.
    if (!DialogKey(event, FocusedControl())) event->ignore();
}

// A modeless window without an object gets no navigation keys.
bool DialogWidget::KeyboardEnabled() const {
    return modal_ || (object_ != nullptr && object_->HandlesDialogKeys());
}
