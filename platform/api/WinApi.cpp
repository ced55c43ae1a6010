/*
 * Carries out dialog, menu and geometry calls on WindowHandle objects and the Qt widgets behind
 * them. Entry points given a window or menu check that it is live first, so a null or stale handle
 * yields 0, false or nullptr before anything is read through it. Calls on a dialog's control find
 * it through GetDlgItem. The number fields then hand its text to ReadNumber, which refuses
 * malformed or out-of-range input instead of clipping it.
 */
#include "WinApi.h"

#include "LogCategory.h"
#include "StringTable.h"
#include "SystemMenu.h"
#include "TestSeams.h"
#include "WindowHandle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QWidget>

#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

// Empty because only its address matters: HInstance needs something to point at, and LoadString
// ignores the argument.
struct InstanceHandle {};

namespace {

InstanceHandle programInstance;

// The caption of the era, when there is no style to measure one.
constexpr int kCaptionHeight = 18;

bool Blank(char c) { return c == ' ' || c == '\t'; }

// Blanks, then one run of decimal digits (after a minus sign when negative is allowed), then
// blanks: the number, if it lies in [lowest, highest].
std::optional<long long> ReadNumber(std::string_view text, bool negative, long long lowest,
                                    unsigned long long highest) {
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && Blank(text[from])) ++from;
    while (to > from && Blank(text[to - 1])) --to;
    bool minus = false;
    if (negative && from < to && text[from] == '-') {
        minus = true;
        ++from;
    }
    // Reached by empty or blank text and by a lone minus sign. A blank after the sign, as in "-
    // 5", fails in the digit loop instead.
    if (from == to) return std::nullopt;
    unsigned long long value = 0;
    // Digits are gathered as a magnitude, so a negative number is bounded by -lowest: 32768 for a
    // lowest of -32768.
    const unsigned long long limit = minus ? static_cast<unsigned long long>(-lowest) : highest;
    for (std::size_t i = from; i < to; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tested before multiplying, so that value cannot overflow. With limit 65535 and value
        // 6553, digit 5 passes because 65530 / 10 is 6553, while digit 6 gives 6552 and is
        // refused. The limit must be at least 9, as limit - digit is unsigned.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    if (minus) return -static_cast<long long>(value);
    return static_cast<long long>(value);
}

// Keeps a missing control apart from an empty field, though both number readers report either as
// untranslated.
std::optional<std::string> ItemText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return std::nullopt;
    return control->Text();
}

} // namespace

HINSTANCE HInstance = &programInstance;

HWND GetDlgItem(HWND dialog, int id) {
    if (!WindowHandle::IsLive(dialog)) return nullptr;
    HWND control = dialog->Control(id);
    if (control == nullptr) qCDebug(lcVlor, "the dialog has no control with id %d", id);
    return control;
}

LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!WindowHandle::IsLive(window)) return 0;
    return window->Message(message, wParam, lParam);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, unsigned message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? control->Message(message, wParam, lParam) : 0;
}

unsigned GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned) {
    const std::optional<std::string> text = ItemText(dialog, id);
    std::optional<long long> value;
    if (text) {
        value = isSigned ? ReadNumber(*text, true, std::numeric_limits<std::int16_t>::min(),
                                      std::numeric_limits<std::int16_t>::max())
                         : ReadNumber(*text, false, 0, std::numeric_limits<std::uint16_t>::max());
    }
    if (translated != nullptr) *translated = value.has_value();
    // A result of 0 is ambiguous without translated. A negative value returns as its unsigned bit
    // pattern, so the caller must convert it back to int.
    return value ? static_cast<unsigned>(*value) : 0;
}

std::uint64_t GetDlgItemNumber(HWND dialog, int id, bool* translated) {
    const std::optional<std::string> text = ItemText(dialog, id);
    std::optional<long long> value;
    // The ceiling is the signed 64-bit maximum because ReadNumber returns its result as long long.
    if (text) value = ReadNumber(*text, false, 0, std::numeric_limits<std::int64_t>::max());
    if (translated != nullptr) *translated = value.has_value();
    return value ? static_cast<std::uint64_t>(*value) : 0;
}

bool SetDlgItemText(HWND dialog, int id, const char* text) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) return false;
    control->SetText(text != nullptr ? text : "");
    return true;
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        // Leaves an empty string, so that a caller ignoring the result does not read old buffer
        // contents.
        if (buffer != nullptr && maxCount > 0) buffer[0] = '\0';
        return 0;
    }
    return CopyOut(control->Text(), buffer, maxCount);
}

int LoadString(HINSTANCE, unsigned id, char* buffer, int maxLength) {
    const std::optional<std::string_view> entry = resources::FindString(id);
    if (!entry || buffer == nullptr || maxLength < 0) return 0;
    // maxLength leaves out the terminator, unlike maxCount in GetDlgItemText: a maxLength of 4 can
    // write five bytes.
    const std::size_t n = std::min(entry->size(), static_cast<std::size_t>(maxLength));
    std::memcpy(buffer, entry->data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

HMENU GetSystemMenu(HWND window, bool revert) {
    if (!WindowHandle::IsLive(window)) return nullptr;
    // Reverting returns no menu; a caller that wants the fresh one asks again with revert false.
    if (revert) {
        window->ResetSystemMenu();
        return nullptr;
    }
    return window->SystemMenu();
}

bool AppendMenu(HMENU menu, unsigned flags, unsigned id, const char* text) {
    if (!MenuHandle::IsLive(menu)) return false;
    menu->items.push_back({id, flags, text != nullptr ? text : ""});
    return true;
}

bool GetWindowRect(HWND window, RECT* rect) {
    if (!WindowHandle::IsLive(window) || rect == nullptr) return false;
    QWidget* widget = window->Widget();
    // A child's position is relative to its parent, so its corner is mapped to the screen. The
    // right and bottom edges lie one past the last pixel and are built from the size, since
    // QRect::right() is one less: left 10 and width 100 give 110.
    const QRect area = widget->isWindow()
                           ? widget->frameGeometry()
                           : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    *rect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
    return true;
}

bool ClientToScreen(HWND window, POINT* point) {
    if (!WindowHandle::IsLive(window) || point == nullptr) return false;
    const QPoint global = window->Widget()->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{global.x(), global.y()};
    return true;
}

int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CYCAPTION: {
        const QStyle* style = QApplication::style();
        return TestSeams::CaptionHeight(
            style != nullptr ? style->pixelMetric(QStyle::PM_TitleBarHeight) : kCaptionHeight);
    }
    case SM_CYBORDER: return 1;
    default: return 0;
    }
}

// Width and height are those of the whole window, frame included, as GetWindowRect gives them.
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    if (!WindowHandle::IsLive(window)) return false;
    QWidget* widget = window->Widget();
    if (widget->isWindow()) {
        // Qt sizes a top-level window by its client area but moves it by its frame's corner. The
        // frame's share is therefore taken off the size only: width 300 with 8 pixels of frame
        // leaves a client 292 wide.
        const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
        const QSize client(std::max(0, width - frame.width()),
                           std::max(0, height - frame.height()));
        if (client != widget->size()) widget->setFixedSize(client);
        widget->move(x, y);
    } else {
        widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
    }
    if (repaint) widget->update();
    return true;
}

void MessageBeep(unsigned) {
    // Reported before the application check, so a beep counts even when there is no application to
    // sound it.
    TestSeams::Beeped();
    if (QApplication::instance() != nullptr) QApplication::beep();
}
