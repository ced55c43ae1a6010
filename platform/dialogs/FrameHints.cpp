/*
 * Translates a window's style bits into Motif hints and writes them as a property of the X window.
 * MotifHintsFor is plain bit work and needs no display, while AnnounceFrame uses it once it has an
 * X connection and the property's atom. Without either, or in a build without XCB, nothing is
 * sent.
 */
#include "FrameHints.h"

#include "ControlStyle.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef VLOR_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

// These two bits tell the window manager which of the following words to heed.
constexpr std::uint32_t kHintFunctions = 1;
constexpr std::uint32_t kHintDecorations = 2;
// Bit 1 of either word would mean everything except what is listed, so it has no constant here.
constexpr std::uint32_t kFunctionResize = 2;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kFunctionMinimize = 8;
constexpr std::uint32_t kFunctionMaximize = 16;
constexpr std::uint32_t kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2;
constexpr std::uint32_t kDecorResizeHandle = 4;
constexpr std::uint32_t kDecorTitle = 8;
constexpr std::uint32_t kDecorMenu = 16;
constexpr std::uint32_t kDecorMinimize = 32;
constexpr std::uint32_t kDecorMaximize = 64;

// The caption bits in part: a thin border or a dialog frame alone.
constexpr std::uint32_t kThinBorder = 0x00800000;
constexpr std::uint32_t kDialogFrame = 0x00400000;

} // namespace

MotifHints MotifHintsFor(std::uint32_t style) {
    using namespace ControlStyle;
    // A caption with a system menu and nothing more gives functions 36 (4 + 32) and decorations 26
    // (2 + 8 + 16).
    MotifHints hints{kHintFunctions | kHintDecorations, kFunctionMove, 0};
    // Alt+F4 closes every top-level window, system menu or not.
    hints.functions |= kFunctionClose;
    const bool caption = Has(style, kCaption);
    if (Has(style, kSizingBorder)) hints.functions |= kFunctionResize;
    if (caption && Has(style, kMinimizeBox)) hints.functions |= kFunctionMinimize;
    if (caption && Has(style, kMaximizeBox)) hints.functions |= kFunctionMaximize;
    // Either bit is enough for a border, even where there is no caption.
    if ((style & (kThinBorder | kDialogFrame)) != 0 || Has(style, kSizingBorder))
        hints.decorations |= kDecorBorder;
    if (Has(style, kSizingBorder)) hints.decorations |= kDecorResizeHandle;
    if (caption) {
        hints.decorations |= kDecorTitle;
        if (Has(style, kSystemMenu)) hints.decorations |= kDecorMenu;
        if (Has(style, kMinimizeBox)) hints.decorations |= kDecorMinimize;
        if (Has(style, kMaximizeBox)) hints.decorations |= kDecorMaximize;
    }
    return hints;
}

void AnnounceFrame(QWidget* window, std::uint32_t style) {
#ifdef VLOR_HAVE_XCB
    if (window == nullptr || !window->isWindow()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    static constexpr char kName[] = "_MOTIF_WM_HINTS";
    // This waits for the server's answer, which the caller must free. The length leaves out the
    // terminating zero.
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) return;
    const MotifHints hints = MotifHintsFor(style);
    const std::uint32_t words[5] = {hints.flags, hints.functions, hints.decorations, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom->atom, atom->atom, 32, 5,
                        words);
    // Sends the request now rather than leaving it in the connection's buffer.
    xcb_flush(connection);
    std::free(atom);
#else
    (void)window;
    (void)style;
#endif
}
