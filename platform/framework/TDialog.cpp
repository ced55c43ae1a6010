/*
 * Ends a dialog from its OK and Cancel controls. Respond finds the handler in kResponses, and
 * modal_, set by WindowHost::Create, decides between ending with a result code and closing the
 * window.
 */
#include "TDialog.h"

#include "WindowHost.h"

namespace {

const ResponseEntry<TDialog> kResponses[] = {
    {id_First + IDOK, &TDialog::Ok},
    {id_First + IDCANCEL, &TDialog::Cancel},
};

} // namespace

TDialog::TDialog(TWindowsObject* parent, int templateNumber)
    : TWindowsObject(parent), templateNumber_(templateNumber) {}

TDialog::TDialog(TWindowsObject* parent, const char* templateName)
    : TWindowsObject(parent), templateName_(templateName != nullptr ? templateName : "") {}

TDialog::~TDialog() = default;

bool TDialog::Respond(unsigned index, TMessage& msg) {
    return RespondFrom(kResponses, *this, index, msg) || TWindowsObject::Respond(index, msg);
}

void TDialog::Ok(TMessage&) {
    if (modal_) {
        // A refusal by CanClose keeps the dialog open; modal Cancel does not ask, while modeless
        // closing asks in CloseWindow.
        if (CanClose()) EndDlg(IDOK);
    } else {
        CloseWindow();
    }
}

void TDialog::Cancel(TMessage&) {
    if (modal_)
        EndDlg(IDCANCEL);
    else
        CloseWindow();
}

void TDialog::EndDlg(int code) { WindowHost::EndDialog(*this, code); }
