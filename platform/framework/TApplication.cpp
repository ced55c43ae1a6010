/*
 * Carries a program from opening the display to taking it down again. The constructor registers
 * the object as Application and creates a QApplication only where none exists, so a nested one
 * shares the outer one's. Run creates the main window, spins an event loop of its own and deletes
 * the window afterwards; MainWindowDestroyed ends that loop. ExecDialog runs a modal dialog in a
 * further loop and returns its result.
 */
#include "TApplication.h"

#include "HelpViewer.h"

#include "ApplicationAccessible.h"
#include "Clipboard.h"
#include "ControlAccessibility.h"
#include "DialogWidget.h"
#include "EraLook.h"
#include "Latin1.h"
#include "PictureCache.h"
#include "WindowHost.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

TApplication* Application = nullptr;

namespace {

// Set only while Run is inside its loop. A main window destroyed earlier is known by the flag
// below instead.
QEventLoop* runningLoop = nullptr;
bool mainWindowGone = false;

// While the window system is opened, Qt's own lines are held back; a fatal one means there is
// no display, which is reported in one line of our own.
std::string startProgram = "vlor";
std::string startReason;

// Keeps the first line of the first message that is not fatal, and prefers it to the fatal
// message's own text as the reason.
void StartUpMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const std::string text = message.section(QLatin1Char('\n'), 0, 0).toStdString();
    if (type != QtFatalMsg) {
        if (startReason.empty()) startReason = text;
        return;
    }
    std::string reason = startReason.empty() ? text : startReason;
    // Qt names the display it tried, which is nothing where none was given.
    while (!reason.empty() && (reason.back() == ' ' || reason.back() == '.')) reason.pop_back();
    std::fprintf(stderr,
                 "%s: cannot open a display: %s. The desktop is named by DISPLAY (X11) or "
                 "WAYLAND_DISPLAY (Wayland); in a terminal, vlor-roll prints treasure instead.\n",
                 startProgram.c_str(), reason.c_str());
    std::fflush(stderr);
    // Ends the process at once, without running exit handlers or static destructors while
    // QApplication is half built. It need not flush streams, hence the explicit flush.
    std::_Exit(255);
}

// A path such as /usr/bin/roll gives roll; a missing or empty first argument gives the fallback.
std::string ProgramName(int argc, char** argv, const char* fallback) {
    if (argc > 0 && argv != nullptr && argv[0] != nullptr && argv[0][0] != '\0') {
        const std::string path = argv[0];
        const std::size_t slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return fallback != nullptr ? fallback : "vlor";
}

// True when the command line names a widget style for Qt to take, in any of Qt's spellings.
bool StyleAsked(int argc, char** argv) {
    for (int i = 1; i < argc && argv != nullptr && argv[i] != nullptr; ++i) {
        std::string_view word = argv[i];
        if (word.starts_with("--")) word.remove_prefix(1);
        // Dropping one dash makes --style=x read as -style=x. A bare -style in last place has no
        // value and does not count.
        if ((word == "-style" && i + 1 < argc) || word.starts_with("-style=")) return true;
    }
    return false;
}

// The framework's error box; true when the user chooses to go on.
bool ContinueAfter(int code) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Application Error"),
                    QStringLiteral("Error code = %1. Continue?").arg(code),
                    QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("ApplicationError"));
    box.setPalette(EraLook::Palette());
    return box.exec() == QMessageBox::Yes;
}

} // namespace

struct TApplication::Impl {
    // Stays null when another object owns the QApplication, and the destructor then leaves the
    // shared resources alone.
    std::unique_ptr<QApplication> app;
    TApplication* previous = nullptr;
};

void MainWindowDestroyed(TWindowsObject* object) {
    if (Application == nullptr || Application->MainWindow != object) return;
    mainWindowGone = true;
    if (runningLoop != nullptr) runningLoop->exit(0);
}

TApplication::TApplication(const char* name, int& argc, char** argv)
    : impl_(std::make_unique<Impl>()) {
    impl_->previous = Application;
    Application = this;
    if (QApplication::instance() != nullptr) return;

    startProgram = ProgramName(argc, argv, name);
    // QApplication removes the options it knows from argv, so the command line has to be searched
    // before it is constructed.
    const bool styleAsked = StyleAsked(argc, argv);
    startReason.clear();
    // The handler stands only while the window system is being opened; afterwards messages go
    // where they went before.
    const QtMessageHandler previousHandler = qInstallMessageHandler(StartUpMessages);
    EraLook::ReadFontConfiguration();
    impl_->app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);

    if (name != nullptr) QApplication::setApplicationName(FromLatin1(name));
    if (!styleAsked) QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(EraLook::Palette());
    QToolTip::setPalette(EraLook::Palette());
    EraLook::LoadFaces();
    QApplication::setFont(EraLook::DialogFont());
    // Run's loop ends when the main window is destroyed, not when the last visible window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallControlAccessibility();
    ApplicationAccessible::Install();
}

TApplication::~TApplication() {
    if (Application == this) Application = impl_->previous;
    if (!impl_->app) return;
    HelpViewer::CloseAll();
    // Widgets waiting for deleteLater are destroyed here, while the QApplication they need still
    // exists; it goes last for that reason.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Clipboard::Release();
    WindowHost::ForgetClasses();
    PictureCache::Release();
    impl_->app.reset();
}

void TApplication::InitMainWindow() {}

void TApplication::SetDesktopName(const char* windowClass, const char* desktopFile) {
    if (windowClass != nullptr)
        QCoreApplication::setApplicationName(QString::fromLatin1(windowClass));
    if (desktopFile != nullptr)
        QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopFile));
}

int TApplication::Run() {
    mainWindowGone = false;
    InitMainWindow();
    if (MainWindow != nullptr) {
        int failure = MainWindow->Status;
        // Creation is tried only when the object's own status is 0, so an earlier failure keeps
        // its code.
        if (failure == 0 && !WindowHost::Create(*MainWindow, false)) failure = em_InvalidWindow;
        if (failure != 0) {
            const bool goOn = ContinueAfter(failure);
            delete MainWindow;
            MainWindow = nullptr;
            // Choosing to go on still leaves no main window, so the next test shows a second box,
            // where Yes returns 0 and No returns the status.
            if (!goOn) return failure;
        }
    }
    if (MainWindow == nullptr) {
        Status = em_InvalidMainWindow;
        return ContinueAfter(Status) ? 0 : Status;
    }

    // The X toolkits' -iconic starts the program as its icon.
    if (DialogWidget* window = WindowHost::Dialog(MainWindow->HWindow)) {
        if (QCoreApplication::arguments().contains(QStringLiteral("-iconic")))
            window->showMinimized();
        else
            window->show();
    }
    // Showing the window can run handlers that destroy it. With no loop yet to stop, only the flag
    // records that, and a loop started now would not be told to end.
    if (!mainWindowGone && MainWindow->HWindow != nullptr) {
        QEventLoop loop;
        runningLoop = &loop;
        loop.exec();
        runningLoop = nullptr;
    }
    delete MainWindow;
    MainWindow = nullptr;
    // The loop has ended, so deletions still put off are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// Takes ownership, so the dialog object is destroyed on every way out. A null dialog or a failed
// creation counts as cancelled.
int TApplication::ExecDialog(std::unique_ptr<TDialog> dialog) {
    if (dialog == nullptr) return IDCANCEL;
    if (dialog->Status != 0 || !WindowHost::Create(*dialog, true)) return IDCANCEL;
    DialogWidget* window = WindowHost::Dialog(dialog->HWindow);
    if (window == nullptr) return IDCANCEL;
    // Modal to the window that opened it, so that help windows stay usable meanwhile.
    if (window->parentWidget() != nullptr) window->setWindowModality(Qt::WindowModal);
    // A dialog that ended during set-up has its result already; exec would show it again and wait
    // for a second ending.
    if (window->Ended()) return window->result();
    // The window system activates a window that is clicked, even one the dialog disables; the
    // activation goes on to the dialog, so that the keys keep reaching it. A Wayland compositor
    // may refuse that activation, so while a disabled window has the keyboard, the dialog's
    // Escape and Enter are taken there and handed on to it.
    const QPointer<DialogWidget> guarded(window);
    std::vector<QPointer<QShortcut>> handOn;
    bool keyboardBelow = false;
    // Shortcuts are children of the window and may go with it, so each is checked before use.
    const auto enableHandOn = [&handOn](bool enabled) {
        for (const QPointer<QShortcut>& shortcut : handOn)
            if (shortcut) shortcut->setEnabled(enabled);
    };
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = handOn.emplace_back(new QShortcut(QKeySequence(key), window)).data();
        shortcut->setContext(Qt::ApplicationShortcut);
        shortcut->setEnabled(false);
        QObject::connect(
            shortcut, &QShortcut::activated, window, [guarded, key, &keyboardBelow, &enableHandOn] {
                if (!guarded) return;
                // This is the dialog's own focus child, which it remembers even while another
                // window has the keyboard.
                QWidget* target = guarded->focusWidget();
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
                // A key sent to a widget meets the shortcuts first.
                enableHandOn(false);
                QCoreApplication::sendEvent(target != nullptr ? target : guarded.data(), &press);
                // The flag is read again because the key may have moved the focus meanwhile.
                enableHandOn(keyboardBelow);
            });
    }
    const QMetaObject::Connection handBack = QObject::connect(
        qApp, &QGuiApplication::focusWindowChanged, window,
        [guarded, &keyboardBelow, &enableHandOn](QWindow* focus) {
            keyboardBelow = false;
            // With another dialog open above this one, that one is the active modal widget and its
            // own handler does the work.
            if (focus != nullptr && guarded && QApplication::activeModalWidget() == guarded) {
                // Climbs the whole chain of parents, so focus in a window further down counts as
                // well as focus in the direct opener.
                for (QWidget* below = guarded->parentWidget(); below != nullptr && !keyboardBelow;
                     below = below->parentWidget())
                    keyboardBelow = below->window()->windowHandle() == focus;
            }
            enableHandOn(keyboardBelow);
            if (!keyboardBelow) return;
            // Activation waits until the focus change has been dealt with. By then the dialog may
            // be hidden or gone, hence the tests.
            QTimer::singleShot(0, guarded, [guarded] {
                if (!guarded || !guarded->isVisible()) return;
                guarded->raise();
                guarded->activateWindow();
            });
        });
    const int code = window->exec();
    // The handler refers to local variables, so it must be cut off before this function returns.
    QObject::disconnect(handBack);
    for (const QPointer<QShortcut>& shortcut : handOn) delete shortcut.data();
    return code;
}

// Takes over the window: a failure deletes it and returns null, so callers must go on with the
// result and not with the pointer they passed.
TWindowsObject* TApplication::MakeWindow(TWindowsObject* window) {
    if (window == nullptr) return nullptr;
    if (window->Status != 0 || !WindowHost::Create(*window, false)) {
        delete window;
        return nullptr;
    }
    return window;
}
