/*
 * Links window objects to their widgets. Create finds the template, builds the widget, stores it
 * in HWindow, applies the class icon and runs SetupWindow. Destroy undoes the link, and EndDialog
 * picks between it and ending a modal loop; both reach the widget through Dialog, which turns a
 * dead handle into nullptr.
 */
#include "WindowHost.h"

#include "DialogTemplates.h"
#include "DialogWidget.h"
#include "PictureCache.h"
#include "TApplication.h"
#include "TDlgWindow.h"

#include <map>
#include <string>

namespace {

// Window classes registered so far, by name: the first window of a class registers it, later
// ones use what it registered.
std::map<std::string, TWndClass>& Classes() {
    static std::map<std::string, TWndClass> classes;
    return classes;
}

const resources::DialogTemplate* TemplateOf(const TDialog& dialog) {
    // A name wins over a number; a dialog made with a null or empty name is looked up by number 0.
    if (!dialog.TemplateName().empty()) return resources::FindTemplate(dialog.TemplateName());
    return resources::FindTemplate(dialog.TemplateNumber());
}

} // namespace

DialogWidget* WindowHost::Dialog(HWND window) {
    if (!WindowHandle::IsLive(window)) return nullptr;
    return dynamic_cast<DialogWidget*>(window);
}

bool WindowHost::Create(TWindowsObject& object, bool modal) {
    auto* dialog = dynamic_cast<TDialog*>(&object);
    if (dialog == nullptr || object.HWindow != nullptr) return false;
    const resources::DialogTemplate* found = TemplateOf(*dialog);
    if (found == nullptr) return false;

    QWidget* parent = nullptr;
    if (object.Parent != nullptr) {
        if (DialogWidget* owner = Dialog(object.Parent->HWindow)) parent = owner;
    }
    dialog->modal_ = modal;
    auto* widget = new DialogWidget(&object, *found, parent, modal);
    object.HWindow = widget;

    if (auto* window = dynamic_cast<TDlgWindow*>(&object)) {
        const std::string name = window->GetClassName() != nullptr ? window->GetClassName() : "";
        auto registered = Classes().find(name);
        // GetWindowClass is asked once per name, so a second window named "DlgWindow" gets the
        // first one's icon even if its own override differs.
        if (registered == Classes().end()) {
            TWndClass attributes;
            attributes.lpszClassName = window->GetClassName();
            window->GetWindowClass(attributes);
            registered = Classes().emplace(name, attributes).first;
        }
        if (registered->second.hIcon != nullptr) widget->ShowIcon(registered->second.hIcon);
    }

    object.SetupWindow();
    // SetupWindow may have closed the window, which clears HWindow; the widget is then left alone
    // and Create returns false.
    if (object.HWindow == widget) widget->FocusFirst();
    return object.HWindow == widget;
}

void WindowHost::Destroy(TWindowsObject& object) {
    DialogWidget* widget = Dialog(object.HWindow);
    // Clearing the handle first makes a repeated Destroy return early, so MainWindowDestroyed is
    // called from here at most once per window.
    object.HWindow = nullptr;
    if (widget == nullptr) return;
    widget->Detach();
    widget->deleteLater();
    MainWindowDestroyed(&object);
}

void WindowHost::EndDialog(TWindowsObject& object, int code) {
    DialogWidget* widget = Dialog(object.HWindow);
    if (widget == nullptr) return;
    if (widget->Modal())
        widget->done(code);
    else
        Destroy(object);
}

void WindowHost::ForgetClasses() { Classes().clear(); }
