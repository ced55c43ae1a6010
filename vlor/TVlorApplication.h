#pragma once

#include "TApplication.h"

// The program's application object: its main window is the evaluator.
class TVlorApplication : public TApplication {
public:
    TVlorApplication(const char* name, int& argc, char** argv);

    void InitMainWindow() override;
};
