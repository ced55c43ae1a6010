/*
 * Sets the desktop name during construction and supplies a parentless evaluator window as the main
 * window.
 */
#include "TVlorApplication.h"

#include "TVlorEval.h"

TVlorApplication::TVlorApplication(const char* name, int& argc, char** argv)
    : TApplication(name, argc, argv) {
    SetDesktopName("Vlor", "vlor");
}

void TVlorApplication::InitMainWindow() { MainWindow = new TVlorEval(nullptr, VlorEvalId); }
