#pragma once

#include "DialogClient.h"
#include "DialogUnits.h"
#include "WindowHandle.h"

#include <QDialog>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class BorRadio;
struct MenuHandle;

namespace resources {
struct DialogTemplate;
}

// The window of a dialog or dialog window, built from its template. It owns its controls and
// turns what the user does into messages for its window object: button presses, presses on the
// bare surface, system-menu choices and close requests. Like the old dialog manager it handles
// the dialog keys (Tab, arrows within a group, Enter, Esc) before the control with the focus.
class DialogWidget : public QDialog, public WindowHandle {
    Q_OBJECT
public:
    DialogWidget(DialogClient* object, const resources::DialogTemplate& dialog, QWidget* parent,
                 bool modal);
    ~DialogWidget() override;

    QWidget* Widget() override { return this; }
    LRESULT Message(unsigned message, WPARAM wParam, LPARAM lParam) override;
    std::string Text() const override;
    void SetText(const std::string& text) override;

    DialogClient* Object() const { return object_; }
    // The window object is going away: the window stops sending it messages.
    void Detach();

    // The first control with the id, in template order.
    WindowHandle* Control(int controlId) const override;
    const std::vector<WindowHandle*>& Controls() const { return controls_; }
    const resources::DialogTemplate& Template() const { return template_; }
    MenuHandle* SystemMenu() const override { return systemMenu_.get(); }
    void ResetSystemMenu() override;

    // Where the layer's buttons report to.
    void Command(WindowHandle* control);
    void RadioClicked(BorRadio* radio);

    // Offers a message to the window object through its response table.
    LRESULT Perform(unsigned index, TMessage& msg);
    void CloseRequest();
    void OpenSystemMenu(const QPoint& globalPosition);
    // Follows the mouse: while the left button of the press that asked is held, as dragging the
    // caption does, or else until a button is released.
    void StartMove(bool whileButtonHeld);
    void EndMove();

    bool Modal() const { return modal_; }
    // The first control that Tab reaches, given the focus before the window is shown.
    void FocusFirst();
    // The window's icon: its frame's sizes at once, the larger ones once it has first painted,
    // which nothing before the first paint needs.
    void ShowIcon(HICON icon);

    void done(int code) override;
    // Whether done has been called: a dialog ended during its set-up has no loop to run.
    bool Ended() const { return ended_; }
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The response-table index of a control's messages.
    static unsigned ControlIndex(int id);

    void BuildControls();
    bool DialogKey(QKeyEvent* event, WindowHandle* focus);
    void MoveTab(bool forward);
    void MoveInGroup(WindowHandle* from, bool forward);
    bool TabStop(std::size_t index) const;
    std::pair<std::size_t, std::size_t> GroupOf(std::size_t index) const;
    std::size_t IndexOf(const WindowHandle* control) const;
    void CheckExclusively(BorRadio* radio);
    WindowHandle* FocusedControl() const;
    bool Reachable(const WindowHandle* control) const;
    // Modal dialogs always handle their dialog keys; a dialog window once it asks for it.
    bool KeyboardEnabled() const;
    void FollowMouse(const QPoint& global);
    // Ends the program's own move and lets the window system move the window while the button
    // is held.
    void HandMoveToWindowSystem();
    void NoteDrift(const QPoint& local, const QPoint& global);
    void KeepLateMotion(std::uint64_t time, const QPoint& global);
    void LetGrow(Qt::WindowState state);

    DialogClient* object_ = nullptr;
    const resources::DialogTemplate& template_;
    DialogUnits units_;
    std::vector<WindowHandle*> controls_;
    // Commands address the same control many times in a row.
    mutable WindowHandle* lastFound_ = nullptr;
    std::unique_ptr<MenuHandle> systemMenu_;
    HICON largerIcon_ = nullptr;
    bool modal_ = false;
    bool ended_ = false;
    bool moving_ = false;
    bool buttonMove_ = false;
    // A button move that the compositor carries out once the pointer has gone the drag distance.
    bool compositorMove_ = false;
    QPoint moveStart_;
    QPoint pressLocal_;
    QPoint lastMotion_;
    int driftingMotions_ = 0;
    // Motion of a button move read only once the window system had the button up: the last one
    // and the last one before it in time. The release decides whether they count.
    struct LateMotion {
        std::uint64_t time = 0;
        QPoint global;
    };
    std::optional<LateMotion> lateMotion_;
    std::optional<LateMotion> earlierLateMotion_;
    QPoint moveOffset_;
    QPoint lastPress_;
    bool hasLastPress_ = false;
    // The fixed size of a window grown at the compositor's word, until it is back to normal.
    std::optional<QSize> grownFrom_;
};
