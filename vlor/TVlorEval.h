#pragma once

#include "MdNRec.h"
#include "ResourceIds.h"
#include "RunningTotal.h"
#include "TDlgWindow.h"

#include <array>
#include <cstdint>

// The main evaluator window: the gems/jewels choice, the quantity, the sorted item list with its
// running total, and the commands on them.
class TVlorEval : public TDlgWindow {
public:
    TVlorEval(TWindowsObject* AParent, int AName);

    const char* GetClassName() override;
    void GetWindowClass(TWndClass& AWndClass) override;
    void SetupWindow() override;
    virtual void PlaceWindow();

    void wmSysCommand(TMessage& msg);
    void wmLbuttondown(TMessage& msg);
    void Retry(TMessage& Msg);
    void Dice(TMessage& Msg);
    void Abort(TMessage& Msg);
    void Help(TMessage& Msg);
    void About(TMessage& Msg);
    void cmHelp(TMessage& Msg);
    void cmAbout(TMessage& Msg);
    void bnReplace(TMessage& Msg);
    void bnDelete(TMessage& Msg);
    void bnCopy(TMessage& Msg);

    std::int32_t qnty = 0;
    // In whole tenths, the sum of the values as the lines show them.
    RunningTotal totalvalue;
    HMENU hSysMenu = nullptr;
    const char* HelpFileName = nullptr;
    MdNRec MdnData;

protected:
    bool Respond(unsigned index, TMessage& msg) override;

private:
    // Non-zero BM_GETCHECK of the Gems button means gems; its partner is not read.
    bool GemsChecked();
    // String 4 or 5; a string that does not load leaves the header as it was.
    void ShowHeader(bool DoGems);
    void ShowTotal();
    void OpenAbout();

    // While replace runs delete, which then leaves the telling to replace.
    bool replacing_ = false;
};
using PVlorEval = TVlorEval*;

inline constexpr std::array<int, 4> tabs{36, 100, 170, 195};

// Hands a zero-terminated text to the clipboard; false when the clipboard was left untouched.
bool PutClipText(HWND hWindow, const char* P);
// Hands an unlocked block holding a zero-terminated text to the clipboard, which then owns it;
// false, with the block freed, when the text is empty or the clipboard cannot be opened.
bool PutClipBlock(HWND hWindow, HGLOBAL gHandle);
