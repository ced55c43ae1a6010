#pragma once

#include "TWindowsObject.h"

#include <string>

// A dialog built from a template of the resources, given by number or by name. Control ids 1
// and 2 are bound to Ok and Cancel unless a derived table binds its own handlers there.
class TDialog : public TWindowsObject {
public:
    TDialog(TWindowsObject* parent, int templateNumber);
    TDialog(TWindowsObject* parent, const char* templateName);
    ~TDialog() override;

    // Modal: end with code 1 / 2. Modeless: close the window.
    virtual void Ok(TMessage& msg);
    virtual void Cancel(TMessage& msg);

    // Ends a modal dialog with the given code.
    void EndDlg(int code);

    int TemplateNumber() const { return templateNumber_; }
    const std::string& TemplateName() const { return templateName_; }

protected:
    bool Respond(unsigned index, TMessage& msg) override;

private:
    int templateNumber_ = 0;
    std::string templateName_;
    bool modal_ = false;

    friend class WindowHost;
    friend class TApplication;
};
