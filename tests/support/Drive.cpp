/*
 * Turns dialog handles and control ids into Qt widgets and sends these mouse and key events
 * through QTest. Drivers that find no target report to one handler shared by the whole process and
 * return at once, since a replaced handler may return. Modal dialogs block their caller, so they
 * are driven from a timer that fires inside the dialog's own event loop.
 */
#include "Drive.h"

#include "WindowHandle.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QTest>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

void StopWithMessage(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

DriveFailure failed = StopWithMessage;

} // namespace

void SetDriveFailure(DriveFailure failure) { failed = failure; }

QWidget* Item(HWND dialog, int id) { return WidgetOf(GetDlgItem(dialog, id)); }

// The zeroed buffer reads as empty if nothing is written; it holds 255 characters and the
// terminator.
std::string Text(HWND dialog, int id) {
    std::array<char, 256> buffer{};
    GetDlgItemText(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

bool Checked(HWND dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(Item(dialog, id));
    return button != nullptr && button->isChecked();
}

std::set<int> CheckedIds(HWND dialog, int first, int last) {
    std::set<int> ids;
    for (int id = first; id <= last; ++id)
        if (Checked(dialog, id)) ids.insert(id);
    return ids;
}

void Click(HWND dialog, int id) {
    QWidget* control = Item(dialog, id);
    if (control == nullptr) return failed("no control " + std::to_string(id) + " to click");
    QTest::mouseClick(control, Qt::LeftButton);
}

void ClickAt(HWND dialog, QPoint point, Qt::MouseButton button) {
    QTest::mouseClick(WidgetOf(dialog)->windowHandle(), button, {}, point);
}

void Type(HWND dialog, int id, std::string_view text) {
    QWidget* field = Item(dialog, id);
    if (field == nullptr) return failed("no field " + std::to_string(id) + " to type into");
    field->setFocus();
    // Clears the field first; typing "3" over "12" would otherwise leave both in it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // A field may refuse or change keystrokes, so what it shows is compared with what was typed.
    if (const std::string shown = Text(dialog, id); shown != text)
        failed("field " + std::to_string(id) + " shows \"" + shown + "\" after typing \"" +
               std::string(text) + "\"");
}

void Key(HWND dialog, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* window = WidgetOf(dialog);
    if (window == nullptr) return failed("no window to press a key in");
    QWidget* target = window->focusWidget();
    QTest::keyClick(target != nullptr ? target : window, key, modifiers);
}

int FocusedId(HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    if (window == nullptr) return 0;
    HWND focus = HandleOf(window->focusWidget());
    return focus != nullptr ? focus->id : 0;
}

void Settle() {
    // Processing events alone can leave deferred deletions waiting, so they are sent explicitly
    // first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
}

bool ActInModal(QWidget* owner, const std::function<void()>& open,
                const std::function<void(HWND dialog)>& act, int pollMs) {
    bool acted = false;
    // Polls until the dialog's own loop runs, then acts inside it.
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == owner || acted) return;
        // Set, and the timer stopped, before act runs: act may process events itself, and a timer
        // of 0 ms would fire again there and could keep Settle from finishing.
        acted = true;
        poll.stop();
        act(HandleOf(modal));
    });
    poll.start();
    open();
    // Needed when no dialog came up and the timer is still running.
    poll.stop();
    return acted;
}
