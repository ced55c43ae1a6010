#pragma once

#include "platform/TDialog.h"
#include "vlor/MdNRec.h"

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

inline constexpr int id_MdNEval = 202;
