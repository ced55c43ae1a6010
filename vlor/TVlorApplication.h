#pragma once

#include "TApplication.h"

// The program's application object: its main window is the evaluator.
class TVlorApplication : public TApplication {
public:
    using TApplication::TApplication;

    void InitMainWindow() override;
};
