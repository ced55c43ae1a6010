#pragma once

// The window-system operations the windows of Vlor call, in the shape of the classic dialog API,
// carried out over Qt Widgets. Nothing here exposes Qt.

#include <cstddef>
#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

struct WindowHandle; // a window or a control, owned by the layer
using HWND = WindowHandle*;
struct MenuHandle;
using HMENU = MenuHandle*;
struct IconHandle;
using HICON = IconHandle*;
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;
struct InstanceHandle;
using HINSTANCE = InstanceHandle*;

// The program's own instance, named where resources are loaded.
extern HINSTANCE HInstance;

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct POINT {
    int x = 0;
    int y = 0;
};

// The message record every handler receives.
struct TMessage {
    HWND Receiver = nullptr;
    unsigned Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    LRESULT Result = 0;
};

// The standard ids of dialog buttons; a close request goes where IDCANCEL's press would.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDHELP = 998;

// Window messages.
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_SETTEXT = 0x000C;
inline constexpr unsigned WM_GETTEXT = 0x000D;
inline constexpr unsigned WM_GETTEXTLENGTH = 0x000E;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;

// Button messages.
inline constexpr unsigned BM_GETCHECK = 0x00F0;
inline constexpr unsigned BM_SETCHECK = 0x00F1;

// List messages. Indexes and tab stops are passed as arrays of int.
inline constexpr unsigned LB_ADDSTRING = 0x0180; // lParam: const char*; result >= 0, or LB_ERRSPACE
inline constexpr unsigned LB_DELETESTRING = 0x0182; // wParam: index; result: lines left, or LB_ERR
inline constexpr unsigned LB_RESETCONTENT = 0x0184;
inline constexpr unsigned LB_SETSEL = 0x0185;     // wParam: select; lParam: index, -1 for all
inline constexpr unsigned LB_GETSEL = 0x0187;     // wParam: index
inline constexpr unsigned LB_GETTEXT = 0x0189;    // wParam: index; lParam: char* of length+1
inline constexpr unsigned LB_GETTEXTLEN = 0x018A; // wParam: index
inline constexpr unsigned LB_GETCOUNT = 0x018B;
inline constexpr unsigned LB_GETSELCOUNT = 0x0190;
inline constexpr unsigned LB_GETSELITEMS = 0x0191; // wParam: max; lParam: int*; ascending
inline constexpr unsigned LB_SETTABSTOPS =
    0x0192; // wParam: count; lParam: const int*, dialog units
// Many lines in one call. LB_ADDLINES: lParam: LineBatch*, whose texts the list takes over;
// result: the number of lines, or LB_ERRSPACE with none added. LB_DELETELINES: wParam: count;
// lParam: const int*, ascending indexes; result: lines left, or LB_ERR with none removed.
inline constexpr unsigned LB_ADDLINES = 0x0400;
inline constexpr unsigned LB_DELETELINES = 0x0401;
inline constexpr LRESULT LB_ERR = -1;
inline constexpr LRESULT LB_ERRSPACE = -2;

// System commands.
// The system keeps the low four bits of a system command for itself.
inline constexpr WPARAM SC_MASK = 0xFFF0;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MOVE_BY_CAPTION = 0xF012;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr WPARAM SC_RESTORE = 0xF120;

// Menus.
inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// Help.
inline constexpr unsigned HELP_INDEX = 0x0003;
inline constexpr unsigned HELP_KEY = 0x0101;

// Memory and clipboard.
inline constexpr unsigned GMEM_MOVEABLE = 0x0002;
inline constexpr unsigned CF_TEXT = 1;

// System metrics.
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CYBORDER = 6;

// Response-table indexes: a message by its number, a control by id_First + id, a command by
// cm_First + id.
inline constexpr unsigned id_First = 0x8000;
inline constexpr unsigned cm_First = 0xA000;

// Controls of a dialog, looked up by id in template order.
HWND GetDlgItem(HWND dialog, int id);
LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
LRESULT SendDlgItemMessage(HWND dialog, int id, unsigned message, WPARAM wParam, LPARAM lParam);

// The field's text as an unsigned 16-bit number (isSigned is accepted and must be false): blanks
// around one run of decimal digits, 0..65535. translated is false, and the result 0, otherwise.
unsigned GetDlgItemInt(HWND dialog, int id, bool* translated, bool isSigned);
// The same reading without the 16-bit limit: 0..2^63-1.
std::uint64_t GetDlgItemNumber(HWND dialog, int id, bool* translated);
bool SetDlgItemText(HWND dialog, int id, const char* text);
// Copies at most maxCount - 1 characters and a terminator; returns the length copied.
int GetDlgItemText(HWND dialog, int id, char* buffer, int maxCount);

// Copies string-table entry id, at most maxLength characters and a terminator (the buffer holds
// maxLength + 1); returns the length, 0 when the entry is missing (the buffer is then untouched).
int LoadString(HINSTANCE instance, unsigned id, char* buffer, int maxLength);

HMENU GetSystemMenu(HWND window, bool revert);
bool AppendMenu(HMENU menu, unsigned flags, unsigned id, const char* text);

bool GetWindowRect(HWND window, RECT* rect);
// A point of the window's client area, made a point of the screen.
bool ClientToScreen(HWND window, POINT* point);
int GetSystemMetrics(int index);
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);

void MessageBeep(unsigned type);

HGLOBAL GlobalAlloc(unsigned flags, std::size_t bytes); // nullptr when the memory cannot be had
void* GlobalLock(HGLOBAL block);
bool GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block); // nullptr on success

// The clipboard takes plain text; another program's hold makes OpenClipboard fail.
bool OpenClipboard(HWND owner);
bool EmptyClipboard();
void* SetClipboardData(unsigned format, HGLOBAL block); // the block then belongs to the clipboard
bool CloseClipboard();
