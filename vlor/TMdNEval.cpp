#include "TMdNEval.h"

#include "ButtonU.h"
#include "Random.h"
#include "Said.h"
#include "TVlorEval.h"
#include "WinHelp.h"

#include <string>

namespace {

// Names the help viewer's secondary window, appended to the help file's name.
constexpr const char* A = ">picture";

const ResponseEntry<TMdNEval> kResponses[] = {
    {WM_LBUTTONDOWN, &TMdNEval::wmLbuttondown}, {id_First + IDCANCEL, &TMdNEval::Cancel},
    {id_First + IDOK, &TMdNEval::OK},           {id_First + id_Retry, &TMdNEval::Retry},
    {id_First + id_Help, &TMdNEval::Help},
};

void ShowNumber(HWND dialog, int id, std::int64_t value) {
    SetDlgItemText(dialog, id, std::to_string(value).c_str());
}

} // namespace

TMdNEval::TMdNEval(TVlorEval* AParent, int AName, PMdNRec P)
    : TDialog(AParent, AName), MyParent(AParent), MdNPointer(P) {
    Randomize();
}

bool TMdNEval::Respond(unsigned index, TMessage& msg) {
    return RespondFrom(kResponses, *this, index, msg) || TDialog::Respond(index, msg);
}

void TMdNEval::SetupWindow() {
    TDialog::SetupWindow();
    PlaceWindow();
    ShowNumber(HWindow, id_tb_MdNresult, MdNPointer->totalval);
    ShowNumber(HWindow, id_eb_mdice, MdNPointer->quantity);
    ShowNumber(HWindow, id_eb_nsides, MdNPointer->custom);
    SetRadios(HWindow, MdNPointer->radios, id_rb_d2, id_rb_dxxx);
}

// Centred over the main window, covering the top of its client area: below the frame the window
// manager draws where it tells one, else one caption and border below the main window's top.
void TMdNEval::PlaceWindow() {
    int ht = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYBORDER);
    GetWindowRect(HWindow, &Rwindow);
    GetWindowRect(MyParent->HWindow, &Rparent);
    POINT client{0, 0};
    if (ClientToScreen(MyParent->HWindow, &client) && client.y > Rparent.top)
        ht = client.y - Rparent.top;
    const int w = Rwindow.right - Rwindow.left;
    const int h = Rwindow.bottom - Rwindow.top;
    const int y = Rparent.top + ht;
    const int x = (Rparent.right - Rparent.left - w) / 2 + Rparent.left;
    MoveWindow(HWindow, x, y, w, h, true);
}

// The dialog has no caption to drag by; a press on its surface is taken and ignored.
void TMdNEval::wmLbuttondown(TMessage&) {}

void TMdNEval::Retry(TMessage&) {
    bool translated = false;
    const auto m =
        static_cast<std::int32_t>(GetDlgItemInt(HWindow, id_eb_mdice, &translated, false));
    if (!translated) {
        Refuse(HWindow, ids_SaidNotDice);
        return;
    }

    std::int32_t n = 0;
    if (SendDlgItemMessage(HWindow, id_rb_dxxx, BM_GETCHECK, 0, 0) != 0) {
        n = static_cast<std::int32_t>(GetDlgItemInt(HWindow, id_eb_nsides, &translated, false));
        if (!translated) {
            Refuse(HWindow, ids_SaidNotSides);
            return;
        }
    } else {
        // With several checked, the last one examined, the highest id, gives the sides.
        bool anyChecked = false;
        for (std::size_t i = 0; i < diceLupValues.size(); ++i) {
            if (SendDlgItemMessage(HWindow, id_rb_d2 + static_cast<int>(i), BM_GETCHECK, 0, 0) !=
                0) {
                n = diceLupValues[i];
                anyChecked = true;
            }
        }
        // Without a checked button there is no number of sides to roll.
        if (!anyChecked) return;
    }

    const auto total = MdN(m, n);
    ShowNumber(HWindow, id_tb_MdNresult, total);
    Say(HWindow, ids_SaidRolled, {std::to_string(m), std::to_string(n), std::to_string(total)});
}

// Fields that hold no number store 0. The total is read back without the 16-bit limit, so the
// record keeps exactly the total the field shows.
void TMdNEval::OK(TMessage& Msg) {
    GetChecks(HWindow, MdNPointer->radios, id_rb_d2, id_rb_dxxx);
    bool translated = false;
    MdNPointer->custom =
        static_cast<std::int32_t>(GetDlgItemInt(HWindow, id_eb_nsides, &translated, false));
    MdNPointer->quantity =
        static_cast<std::int32_t>(GetDlgItemInt(HWindow, id_eb_mdice, &translated, false));
    MdNPointer->totalval =
        static_cast<std::int64_t>(GetDlgItemNumber(HWindow, id_tb_MdNresult, &translated));
    TDialog::Ok(Msg);
}

void TMdNEval::Ok(TMessage& Msg) { OK(Msg); }

// Every way out but OK comes here; the choices of the last OK stay in the record.
void TMdNEval::Cancel(TMessage& Msg) {
    MdNPointer->totalval = 0;
    TDialog::Cancel(Msg);
}

void TMdNEval::Help(TMessage&) {
    const std::string C = std::string(MyParent->HelpFileName) + A;
    WinHelp(HWindow, C.c_str(), HELP_KEY, reinterpret_cast<std::uintptr_t>("MdNEval"));
}
