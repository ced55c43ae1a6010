#pragma once

#include "Random.h"
#include "WinApi.h"

#include <QtCore/qnamespace.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

class QWidget;

// Working a dialog through its real widgets, as a user would.
namespace dicetest {

QWidget* Item(HWND dialog, int id);
std::string Text(HWND dialog, int id);
// As the button shows it, independent of what BM_GETCHECK answers.
bool Checked(HWND dialog, int id);
std::set<int> CheckedIds(HWND dialog, int first, int last);

void Click(HWND dialog, int id);
// Replaces a field's text by typing it.
void Type(HWND dialog, int id, std::string_view text);
// A key pressed while the dialog's focused control has the focus.
void Key(HWND dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The id of the control with the focus; 0 when none has it.
int FocusedId(HWND dialog);

// Runs the event loop until nothing is left to do.
void Settle();

// Clicks control id of window, which opens a modal dialog; act runs on that dialog while it is
// open and is expected to end it.
void WithModal(HWND window, int id, const std::function<void(HWND dialog)>& act);

// Every die shows its lowest face, or its highest.
class FixedFaces : public DrawSource {
public:
    explicit FixedFaces(bool highest) : highest_(highest) {}
    std::uint16_t Draw(std::uint16_t n) override {
        return highest_ && n > 0 ? static_cast<std::uint16_t>(n - 1) : 0;
    }

private:
    bool highest_ = false;
};

// Draws from the source while in scope.
class DrawScope {
public:
    explicit DrawScope(DrawSource& source) { SetDrawSource(&source); }
    ~DrawScope() { SetDrawSource(nullptr); }
    DrawScope(const DrawScope&) = delete;
    DrawScope& operator=(const DrawScope&) = delete;
};

} // namespace dicetest
