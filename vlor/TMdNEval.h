#pragma once

#include "platform/TDialog.h"
#include "vlor/MdNRec.h"

#include <array>
#include <cstdint>

class TVlorEval;

// The Polyhedral Dice Evaluator: rolls M dice of N sides and keeps its choices in the record.
class TMdNEval : public TDialog {
public:
    // Reseeds the random source as its last step.
    TMdNEval(TVlorEval* AParent, int AName, PMdNRec P);

    void SetupWindow() override;
    virtual void PlaceWindow();

    void wmLbuttondown(TMessage& Msg);
    void Cancel(TMessage& Msg) override;
    void OK(TMessage& Msg);
    void Retry(TMessage& Msg);
    void Help(TMessage& Msg);

    RECT Rwindow;
    RECT Rparent;
    TVlorEval* MyParent = nullptr;
    PMdNRec MdNPointer = nullptr;

protected:
    bool Respond(unsigned index, TMessage& msg) override;
};
using PMdNEval = TMdNEval*;

inline constexpr int id_MdNEval = 202;
inline constexpr int id_rb_d2 = 601;
inline constexpr int id_rb_d4 = 602;
inline constexpr int id_rb_d6 = 603;
inline constexpr int id_rb_d8 = 604;
inline constexpr int id_rb_d10 = 605;
inline constexpr int id_rb_d12 = 606;
inline constexpr int id_rb_d20 = 607;
inline constexpr int id_rb_d30 = 608;
inline constexpr int id_rb_d100 = 609;
inline constexpr int id_rb_dxxx = 610; // custom sides, the number typed into id_eb_nsides
inline constexpr int id_eb_nsides = 611;
inline constexpr int id_eb_mdice = 612;
inline constexpr int id_tb_MdNresult = 613;

// Sides of the buttons id_rb_d2 + p, p = 0..8.
inline constexpr std::array<std::int16_t, 9> diceLupValues{2, 4, 6, 8, 10, 12, 20, 30, 100};
