/*
 * Sets up the controls of a finished dialog for keyboard and screen reader use. EquipControls
 * first pairs controls with template rows to set names and tooltips, then makes a shortcut for
 * each accelerator whose control exists. An activated shortcut runs Work, which chooses by the
 * kind of control between selecting, pressing and focusing.
 */
#include "ControlAccess.h"

#include "Accelerators.h"
#include "AnnounceCall.h"
#include "BorRadio.h"
#include "ControlNames.h"
#include "DialogTemplates.h"
#include "DialogWidget.h"
#include "Latin1.h"
#include "Message.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <QAccessible>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

namespace {

// Stays silent when the string table lacks the sentence or the widget has no accessible interface.
void SayChosen(WindowHandle* control) {
    const std::optional<std::string_view> chosen = resources::FindString(ids_SaidChosen);
    if (!chosen) return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control->Widget());
    if (face == nullptr) return;
    const std::string name = ToLatin1(face->text(QAccessible::Name));
    Announce(control, resources::FillIn(*chosen, {name}).c_str());
}

void Work(DialogWidget& dialog, WindowHandle* control) {
    QWidget* widget = control->Widget();
    // Checked at each activation, since the shortcut belongs to the dialog and stays live while
    // its control is hidden or disabled. isHidden does not tell of a hidden dialog, hence the
    // separate test.
    if (!dialog.isVisible() || widget->isHidden() || !widget->isEnabled()) return;
    if (auto* radio = dynamic_cast<BorRadio*>(control)) {
        dialog.RadioClicked(radio);
        // The focus stays where it was, so a screen reader is told what was chosen.
        if (!widget->hasFocus()) SayChosen(control);
    } else if (control->IsPushButton()) {
        dialog.Command(control);
    } else {
        widget->setFocus(Qt::ShortcutFocusReason);
    }
}

// The name and every key that works the control: "Delete (Delete)", "Retry: roll (Ctrl+R)".
QString TipOf(const resources::DialogTemplate& dialog, const resources::ControlRow& row,
              const QString& name) {
    // The keys from the dialog's own table come first, so id 4 of template 201 starts with "Enter"
    // and its accelerators follow after commas.
    std::string keys(resources::DialogKeys(dialog, row.id));
    for (const resources::AcceleratorRow& accelerator : resources::FindAccelerators(dialog)) {
        if (accelerator.id != row.id) continue;
        if (!keys.empty()) keys += ", ";
        keys += accelerator.keys;
    }
    if (keys.empty()) return name;
    // Both values go into one arg call, so a "%2" within the name would not be replaced by the
    // keys.
    return QStringLiteral("%1 (%2)").arg(name, FromLatin1(keys));
}

} // namespace

void EquipControls(DialogWidget& dialog) {
    const resources::DialogTemplate& dialogTemplate = dialog.Template();
    const std::vector<WindowHandle*>& controls = dialog.Controls();
    // Controls and rows are matched by index alone, so both must be in the same order; the double
    // bound stops at the shorter list.
    for (std::size_t i = 0; i < controls.size() && i < dialogTemplate.controls.size(); ++i) {
        const resources::ControlRow& row = dialogTemplate.controls[i];
        QWidget* widget = controls[i]->Widget();
        const std::string_view name = resources::ControlName(dialogTemplate, row);
        if (!name.empty()) widget->setAccessibleName(FromLatin1(name));
        if (controls[i]->IsPushButton() || controls[i]->IsRadio()) {
            // The tooltip's name comes from the table, else from the accessible name the widget
            // already has, else from the row's text.
            const QString shown = name.empty() ? widget->accessibleName() : FromLatin1(name);
            const QString tip =
                TipOf(dialogTemplate, row, shown.isEmpty() ? FromLatin1(row.text) : shown);
            if (!tip.isEmpty()) widget->setToolTip(tip);
        }
    }
    for (const resources::AcceleratorRow& accelerator :
         resources::FindAccelerators(dialogTemplate)) {
        WindowHandle* control = dialog.Control(accelerator.id);
        if (control == nullptr) continue;
        // As a child of the dialog the shortcut goes away with it, so the captured reference stays
        // good. The captured control pointer must stay valid as long.
        auto* shortcut = new QShortcut(QKeySequence(FromLatin1(accelerator.keys)), &dialog);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &dialog,
                         [&dialog, control] { Work(dialog, control); });
    }
}
