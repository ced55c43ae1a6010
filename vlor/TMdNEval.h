#pragma once

#include "MdNRec.h"
#include "ResourceIds.h"
#include "TDialog.h"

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
    // The dialog's own OK, bound to control id 1 in place of the framework's Ok; Ok therefore
    // does what OK does, however it is reached.
    void OK(TMessage& Msg);
    void Ok(TMessage& Msg) override;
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

// Sides of the buttons id_rb_d2 + p, p = 0..8.
inline constexpr std::array<std::int16_t, 9> diceLupValues{2, 4, 6, 8, 10, 12, 20, 30, 100};
