#include "EditControl.h"

#include "ControlStyle.h"
#include "Latin1.h"

EditControl::EditControl(QWidget* dialog, int controlId, unsigned controlStyle,
                         std::string_view text)
    : QLineEdit(dialog), WindowHandle(controlId, controlStyle) {
    switch (controlStyle & 0x3) {
    case 1: setAlignment(Qt::AlignHCenter | Qt::AlignVCenter); break;
    case 2: setAlignment(Qt::AlignRight | Qt::AlignVCenter); break;
    default: setAlignment(Qt::AlignLeft | Qt::AlignVCenter); break;
    }
    setFrame(ControlStyle::Has(controlStyle, ControlStyle::kBorder));
    setFocusPolicy(ControlStyle::Has(controlStyle, ControlStyle::kTabStop) ? Qt::StrongFocus
                                                                           : Qt::ClickFocus);
    setTextMargins(1, 0, 1, 0);
    SetText(std::string(text));
}

std::string EditControl::Text() const { return ToLatin1(text()); }

void EditControl::SetText(const std::string& text) { setText(FromLatin1(text)); }
