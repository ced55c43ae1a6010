#pragma once

#include "core/RunningTotal.h"
#include "platform/TDlgWindow.h"
#include "vlor/MdNRec.h"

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
};
using PVlorEval = TVlorEval*;

inline constexpr int VlorEvalId = 201;
inline constexpr int id_VlorEval = VlorEvalId;
inline constexpr int id_Abort = 3;
inline constexpr int id_Retry = 4;
inline constexpr int id_ebQnty = 501;
inline constexpr int id_tbTotValue = 502;
inline constexpr int id_lbItemization = 503;
inline constexpr int id_tbItemHeader = 505;
inline constexpr int id_rbGems = 506;
inline constexpr int id_rbJewels = 507;
inline constexpr int id_bnDice = 508;
inline constexpr int id_bnReplace = 512;
inline constexpr int id_bnDelete = 513;
inline constexpr int id_bnCopy = 514;
inline constexpr int id_Help = 998;
inline constexpr int id_About = 999;
inline constexpr int cm_Help = 998;
inline constexpr int cm_About = 999;

inline constexpr std::array<int, 4> tabs{36, 100, 170, 195};

// Hands a zero-terminated text to the clipboard; false when the clipboard was left untouched.
bool PutClipText(HWND hWindow, const char* P);
