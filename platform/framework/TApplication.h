#pragma once

#include "TDialog.h"

#include <memory>

// The application object: owns the window system's session, makes and shows the main window,
// runs the message loop until the main window is gone, and runs modal dialogs.
class TApplication {
public:
    // Opens the window system. When no display can be opened, prints one line to stderr and
    // ends the program with exit code 255.
    TApplication(const char* name, int& argc, char** argv);
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Sets MainWindow.
    virtual void InitMainWindow();
    // How desktops know the program: the class of its windows (the second word of WM_CLASS)
    // and the name of its launcher without ".desktop", by which task bars find its icon.
    static void SetDesktopName(const char* windowClass, const char* desktopFile);

    // Makes and shows the main window, then dispatches messages until it is destroyed. Returns
    // the program's exit code: 0, or the code of an error the user chose to end on.
    int Run();

    // Runs the dialog modally and disposes of it in every case; 2 when it cannot be created.
    int ExecDialog(std::unique_ptr<TDialog> dialog);

    // Makes the window of a modeless window object as Run makes the main window (its class
    // registered, its controls built, SetupWindow run) but does not show it. Returns the object,
    // or nullptr, with the object disposed of, when its window cannot be made.
    TWindowsObject* MakeWindow(TWindowsObject* window);

    TWindowsObject* MainWindow = nullptr;
    int Status = 0;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The one application object of the process.
extern TApplication* Application;

inline constexpr int em_InvalidWindow = -1;
inline constexpr int em_OutOfMemory = -2;
inline constexpr int em_InvalidMainWindow = -5;
