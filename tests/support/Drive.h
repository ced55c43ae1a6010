#pragma once

#include "QtAccess.h"
#include "TApplication.h"
#include "WinApi.h"

#include <QApplication>
#include <QPoint>
#include <QWidget>
#include <QtCore/qnamespace.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

// Working windows through their real widgets, as a user would.

// What a driver does when the window does not let it act (no such control, a field that would
// not take the text): the test programs record a fatal test failure, a benchmark stops with the
// message. The driver then returns without acting.
using DriveFailure = void (*)(const std::string& what);
void SetDriveFailure(DriveFailure failure);

QWidget* Item(HWND dialog, int id);
// The control's text as GetDlgItemText reads it.
std::string Text(HWND dialog, int id);
// As the button shows it, independent of what BM_GETCHECK answers.
bool Checked(HWND dialog, int id);
std::set<int> CheckedIds(HWND dialog, int first, int last);

void Click(HWND dialog, int id);
// Presses and releases through the window, so that the window system's hit-testing picks the
// control under the point.
void ClickAt(HWND dialog, QPoint point, Qt::MouseButton button = Qt::LeftButton);
// Replaces a field's text by typing it.
void Type(HWND dialog, int id, std::string_view text);
// A key pressed while the dialog's focused control has the focus.
void Key(HWND dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The id of the control with the focus; 0 when none has it.
int FocusedId(HWND dialog);

// Runs the event loop until nothing is left to do.
void Settle();

// Runs open, which opens a modal dialog and returns once it has ended; act runs on that dialog
// as soon as its own loop runs, checking every pollMs. Another modal widget than owner counts
// as the dialog. False when no dialog opened.
bool ActInModal(QWidget* owner, const std::function<void()>& open,
                const std::function<void(HWND dialog)>& act, int pollMs = 0);

// Makes and shows a window from a template, and disposes of it at the end of the test.
template <class W> std::unique_ptr<W> Shown(std::unique_ptr<W> window) {
    Application->MakeWindow(window.get());
    if (QWidget* widget = WidgetOf(window->HWindow)) {
        widget->show();
        widget->activateWindow();
        QApplication::processEvents();
    }
    return window;
}
