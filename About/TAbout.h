#pragma once

#include "TDialog.h"

// The About box: version and copyright lines between two copies of the program's icon.
class TAbout : public TDialog {
public:
    TAbout(TWindowsObject* parent, const char* name);

    void SetupWindow() override;
};
using PAbout = TAbout*;
