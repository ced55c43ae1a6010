/*
 * Turns a dialog template into a live Qt window, and turns what happens to that window into
 * messages for its window object. The constructor chooses window flags from the style bits, sizes
 * the window in dialog units and builds the controls in template order, the order that lookup and
 * radio grouping rely on. Clicks, close requests and messages other than the text ones end in
 * Perform, which drops them once Detach has cleared the object pointer. The show, change and state
 * handlers together cover framing, and windows of fixed size that a compositor grows all the same.
 */
#include "DialogWidget.h"

#include "BorButton.h"
#include "BorRadio.h"
#include "BorShade.h"
#include "BorStatic.h"
#include "ControlAccess.h"
#include "ControlNames.h"
#include "ControlStyle.h"
#include "DialogTemplates.h"
#include "EditControl.h"
#include "EraLook.h"
#include "FrameHints.h"
#include "Latin1.h"
#include "ListBox.h"
#include "PictureCache.h"
#include "SystemMenu.h"
#include "TextCase.h"
#include "WindowPlace.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// Tested with &, so either state alone counts as grown.
constexpr Qt::WindowStates kGrown = Qt::WindowMaximized | Qt::WindowFullScreen;

// CustomizeWindowHint switches off the title-bar buttons Qt would add by itself, so only the hints
// added here count: a caption without the system-menu bit gets a title and no close button.
// Without a caption the function returns early and the menu and box bits have no effect.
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

} // namespace

// The template is kept by reference and read again on show and on state changes, so it must
// outlive the window.
DialogWidget::DialogWidget(DialogClient* object, const resources::DialogTemplate& dialog,
                           QWidget* parent, bool modal)
    : QDialog(parent, FlagsFor(dialog.style, parent == nullptr)), WindowHandle(0, dialog.style),
      object_(object), template_(dialog), units_(EraLook::DialogFont()), modal_(modal) {
    setFont(EraLook::DialogFont());
    setPalette(EraLook::Palette());
    setAutoFillBackground(true);
    setSizeGripEnabled(false);
    setWindowTitle(FromLatin1(dialog.caption));
    if (ControlStyle::Has(dialog.style, ControlStyle::kSystemMenu))
        systemMenu_ = std::make_unique<MenuHandle>(dialog.style);

    // The template gives the client area; a frame, if any, comes round it.
    setFixedSize(units_.X(dialog.w), units_.Y(dialog.h));
    const QPoint offset(units_.X(dialog.x), units_.Y(dialog.y));
    // The template's position counts from the parent's client corner, or from the primary screen's
    // corner when there is no parent.
    if (parent != nullptr) {
        move(parent->mapToGlobal(offset));
    } else {
        const QScreen* screen = QGuiApplication::primaryScreen();
        move((screen != nullptr ? screen->geometry().topLeft() : QPoint()) + offset);
    }
    BuildControls();
    EquipControls(*this);
}

// After Detach the pointer is null, so an object that let go first is not called back.
DialogWidget::~DialogWidget() {
    if (object_ != nullptr) object_->WindowDestroyed(this);
}

// Makes one widget for each template row; class names match in any case. The last pass lowers the
// frames from last to first, because each lowered widget goes to the very bottom: with frames A
// and then B, B goes down first and A ends beneath it.
void DialogWidget::BuildControls() {
    for (const resources::ControlRow& row : template_.controls) {
        const std::string_view kind = row.windowClass;
        WindowHandle* control = nullptr;
        if (resources::SameNoCase(kind, "BorBtn")) {
            auto* button =
                new BorButton(this, row.id, row.style, resources::ButtonName(template_, row.id));
            // A picture button gets no click connection here, so clicking it sends no command by
            // this path.
            if (button->ButtonKind() != BorButton::Kind::Picture)
                connect(button, &QAbstractButton::clicked, this,
                        [this, button] { Command(button); });
            control = button;
        } else if (resources::SameNoCase(kind, "BorRadio")) {
            auto* radio = new BorRadio(this, row.id, row.style);
            connect(radio, &QAbstractButton::clicked, this, [this, radio] { RadioClicked(radio); });
            radio->SetText(std::string(row.text));
            control = radio;
        } else if (resources::SameNoCase(kind, "BorShade")) {
            control = new BorShade(this, row.id, row.style, row.text);
        } else if (resources::SameNoCase(kind, "EDIT")) {
            control = new EditControl(this, row.id, row.style, row.text);
        } else if (resources::SameNoCase(kind, "LISTBOX")) {
            control = new ListBox(this, row.id, row.style, units_);
        } else {
            // Every class not matched above ends here as a BorStatic, even an unknown one, so
            // control is not null below.
            const bool icon = resources::SameNoCase(kind, "STATIC") &&
                              ControlStyle::Kind(row.style) == ControlStyle::kStaticIcon;
            control = new BorStatic(this, row.id, row.style, row.text, icon);
        }
        QWidget* widget = control->Widget();
        widget->setGeometry(units_.Rect(row.x, row.y, row.w, row.h));
        // This has to follow setGeometry, which would undo any size set before it.
        if (auto* list = dynamic_cast<ListBox*>(control)) list->FitWholeRows();
        if (auto* label = dynamic_cast<BorStatic*>(control);
            label != nullptr && ControlStyle::Kind(row.style) == ControlStyle::kStaticIcon)
            label->SetText(std::string(row.text));
        // Hiding a child explicitly keeps Qt from showing it along with the dialog.
        if (!ControlStyle::Has(row.style, ControlStyle::kVisible)) widget->hide();
        if (ControlStyle::Has(row.style, ControlStyle::kDisabled)) widget->setEnabled(false);
        // The filter lets the dialog see a control's events before the control does.
        widget->installEventFilter(this);
        controls_.push_back(control);
    }
    // Frames lie beneath everything, whatever their place in the template.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (dynamic_cast<BorShade*>(*it) != nullptr) (*it)->Widget()->lower();
}

// The pointer is cleared before anything else, so nothing that hiding sets off can reach the
// object. The window is hidden, not deleted.
void DialogWidget::Detach() {
    object_ = nullptr;
    Retire();
    for (WindowHandle* control : controls_) control->Retire();
    hide();
}

// The cache is filled from the search below, so it too holds the first of several controls sharing
// an id. A miss is not remembered and scans the whole list again.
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

std::string DialogWidget::Text() const { return ToLatin1(windowTitle()); }

void DialogWidget::SetText(const std::string& text) { setWindowTitle(FromLatin1(text)); }

// The answer is whatever the object's handler left in msg.Result; a detached window answers 0 and
// leaves msg untouched.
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
        // Only the low word chooses the table entry, while the handler still gets wParam whole.
        // For 0x00010005 the index is id_First + 5 when lParam is set and cm_First + 5 when it is
        // 0.
        const auto command = static_cast<unsigned>(wParam & 0xFFFF);
        return Perform(lParam != 0 ? id_First + command : cm_First + command, msg);
    }
    default: {
        TMessage msg{this, message, wParam, lParam, 0};
        return Perform(message, msg);
    }
    }
}

// The id is cut to 16 bits in both wParam and the index, so an id of -1 travels as 0xFFFF and is
// looked up at id_First + 65535.
void DialogWidget::Command(WindowHandle* control) {
    TMessage msg{this, WM_COMMAND, static_cast<WPARAM>(control->id & 0xFFFF),
                 reinterpret_cast<LPARAM>(control), 0};
    Perform(ControlIndex(control->id), msg);
}

// The group is settled before the command goes out, so a handler that reads the buttons finds the
// new choice already made.
void DialogWidget::RadioClicked(BorRadio* radio) {
    if (radio->Automatic()) CheckExclusively(radio);
    Command(radio);
}

void DialogWidget::CheckExclusively(BorRadio* radio) {
    const std::size_t index = IndexOf(radio);
    if (index == kNone) return;
    // The range is half open: for radios at 3, 4 and 5 it is 3 to 6, and a click on 4 checks that
    // one and clears the other two. Controls of other kinds within the range are passed over.
    const auto [first, end] = GroupOf(index);
    for (std::size_t i = first; i < end; ++i)
        if (auto* other = dynamic_cast<BorRadio*>(controls_[i])) other->setChecked(other == radio);
}

void DialogWidget::CloseRequest() {
    TMessage msg{this, WM_CLOSE, 0, 0, 0};
    Perform(WM_CLOSE, msg);
}

// The icon must not be null, and it must stay valid past the first paint, when its larger sizes
// are fetched.
void DialogWidget::ShowIcon(HICON icon) {
    setWindowIcon(icon->icon);
    largerIcon_ = icon;
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // Taking and clearing the pointer makes this happen once for each ShowIcon, and queuing it
    // lets the current paint finish first.
    if (HICON icon = std::exchange(largerIcon_, nullptr))
        QMetaObject::invokeMethod(
            this, [this, icon] { setWindowIcon(PictureCache::AllSizes(icon)); },
            Qt::QueuedConnection);
    if (!windowFlags().testFlag(Qt::FramelessWindowHint)) return;
    // A pop-up without a frame still shows its edge: a black line round a raised bevel.
    QPainter painter(this);
    painter.setPen(EraLook::kFrame);
    // A one-pixel pen draws one pixel beyond the rectangle's width and height. In a window of 200
    // by 100 the shrunken rectangle puts the line on column 199 and row 99, still inside.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    EraLook::Bevel(painter, rect().adjusted(1, 1, -1, -1), true, 1);
}

// A window can be shown more than once, so the connection at the end is unique; otherwise one
// state change would call LetGrow several times.
void DialogWidget::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!isWindow()) return;
    // Before the window is mapped, so that the window manager frames it by these from the start
    // and shows it where it can be reached.
    AnnounceFrame(this, template_.style);
    const QMargins frame = WindowPlace::FrameOf(this);
    WindowPlace::KeepOnScreen(this, frame);
    WindowPlace::RefitOnceFramed(this, frame, false);
    // The window reports a title bar's request to grow at once, before the compositor answers it.
    if (!ControlStyle::Has(template_.style, ControlStyle::kMaximizeBox))
        connect(windowHandle(), &QWindow::windowStateChanged, this, &DialogWidget::LetGrow,
                Qt::UniqueConnection);
}

void DialogWidget::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isWindow() ||
        ControlStyle::Has(template_.style, ControlStyle::kMaximizeBox))
        return;
    // Title bars that Qt draws itself on Wayland offer maximising to every window; one without a
    // maximise box asks to be as it was, and its grown state stands until the compositor agrees.
    // weston heeds that only once the window has been shown at the grown size, so it is asked
    // again after that.
    const auto askNormal = [this] {
        // Only the grown bits are cleared, so a minimised state survives. The queued call tests
        // afresh and does nothing if the window is already back to normal.
        if (windowState() & kGrown)
            windowHandle()->setWindowStates(windowHandle()->windowStates() & ~kGrown);
    };
    if (windowState() & kGrown) {
        askNormal();
        QMetaObject::invokeMethod(this, askNormal, Qt::QueuedConnection);
    } else if (grownFrom_) {
        // Emptying grownFrom_ as the size is fixed again lets the next growth record its own size.
        setFixedSize(*std::exchange(grownFrom_, std::nullopt));
    }
}

void DialogWidget::LetGrow(Qt::WindowState state) {
    // Asked to grow, the window takes whatever size the compositor gives with the grown state:
    // weston ends a program whose window shows another.
    if (!(state & kGrown) || grownFrom_ || minimumSize() != maximumSize()) return;
    // The guard above keeps a second report from replacing this size with the grown one.
    grownFrom_ = size();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The window object decides whether and how its window closes.
    event->ignore();
    CloseRequest();
}

// ExecDialog reads the flag after creating the window and, if it is set, returns the stored result
// without starting a loop.
void DialogWidget::done(int code) {
    ended_ = true;
    QDialog::done(code);
}

// QDialog calls this for Escape; sending the close request instead leaves the decision with the
// window object.
void DialogWidget::reject() { CloseRequest(); }

unsigned DialogWidget::ControlIndex(int id) {
    return id_First + (static_cast<unsigned>(id) & 0xFFFF);
}
