/*
 * Gives controls their accessible names and buttons the keys their dialog handles, from constant
 * tables keyed by template number and control id. ButtonName and ControlName both end in Lookup
 * and differ only in how the kind of control is settled. An empty view means that the tables have
 * nothing to say about the control.
 */
#include "ControlNames.h"

#include "DialogTemplates.h"
#include "ResourceIds.h"
#include "TextCase.h"

namespace resources {
namespace {

// Part of the key, because one id can belong to two controls of a template. In the main window 506
// is both the logo and the Gems radio button: as a Button it is named "Vlor logo", as Other it
// finds no row and is left to its own text.
enum class Kind { Button, Other };

// Rows that hold in every template.
constexpr int kAnyTemplate = 0;

struct NameRow {
    int templateNumber;
    int id;
    Kind kind;
    std::string_view name;
};

// The same id means different things in different templates: 4 generates items in the main
// window and rolls the dice in the dice dialog, and the Gems button's id is also the logo's.
constexpr NameRow kNames[] = {
    {VlorEvalId, id_Retry, Kind::Button, "Retry: generate"},
    {id_MdNEval, id_Retry, Kind::Button, "Retry: roll"},
    {kAnyTemplate, id_OK, Kind::Button, "OK"},
    {kAnyTemplate, id_Cancel, Kind::Button, "Cancel"},
    {kAnyTemplate, id_Abort, Kind::Button, "Abort: quit"},
    {kAnyTemplate, id_Help, Kind::Button, "Help"},
    {kAnyTemplate, id_bnDice, Kind::Button, "Roll dice"},
    {kAnyTemplate, id_bnReplace, Kind::Button, "Replace"},
    {kAnyTemplate, id_bnDelete, Kind::Button, "Delete"},
    {kAnyTemplate, id_bnCopy, Kind::Button, "Copy"},
    {kAnyTemplate, id_About, Kind::Button, "About Vlor"},
    {VlorEvalId, id_bnLogo, Kind::Button, "Vlor logo"},
    {VlorEvalId, id_ebQnty, Kind::Other, "Quantity"},
    {VlorEvalId, id_tbTotValue, Kind::Other, "Total Value (g.p.)"},
    {VlorEvalId, id_lbItemization, Kind::Other, "Items"},
    {id_MdNEval, id_rb_d2, Kind::Other, "2 sides"},
    {id_MdNEval, id_rb_d4, Kind::Other, "4 sides"},
    {id_MdNEval, id_rb_d6, Kind::Other, "6 sides"},
    {id_MdNEval, id_rb_d8, Kind::Other, "8 sides"},
    {id_MdNEval, id_rb_d10, Kind::Other, "10 sides"},
    {id_MdNEval, id_rb_d12, Kind::Other, "12 sides"},
    {id_MdNEval, id_rb_d20, Kind::Other, "20 sides"},
    {id_MdNEval, id_rb_d30, Kind::Other, "30 sides"},
    {id_MdNEval, id_rb_d100, Kind::Other, "100 sides"},
    {id_MdNEval, id_rb_dxxx, Kind::Other, "Custom sides"},
    {id_MdNEval, id_eb_nsides, Kind::Other, "Custom number of sides"},
    {id_MdNEval, id_eb_mdice, Kind::Other, "Quantity of dice"},
    {id_MdNEval, id_tb_MdNresult, Kind::Other, "Total"},
    {kAnyTemplate, id_iconspot1, Kind::Other, "Vlor icon"},
    {kAnyTemplate, id_iconspot2, Kind::Other, "Vlor icon"},
};

struct KeysRow {
    int templateNumber;
    int id;
    std::string_view keys;
};

constexpr KeysRow kDialogKeys[] = {
    {VlorEvalId, id_Retry, "Enter"},
};

// Rows of the template itself go first, then the general ones. In the dice dialog (202) button 4
// gives "Retry: roll" in the first pass, while button 1 matches only in the second and gives "OK".
// The About box has number 0, the same value as kAnyTemplate, so its controls are named by the
// second pass alone.
std::string_view Lookup(int templateNumber, int id, Kind kind) {
    for (const NameRow& row : kNames)
        if (row.templateNumber != kAnyTemplate && row.templateNumber == templateNumber &&
            row.id == id && row.kind == kind)
            return row.name;
    for (const NameRow& row : kNames)
        if (row.templateNumber == kAnyTemplate && row.id == id && row.kind == kind) return row.name;
    return {};
}

} // namespace

std::string_view ButtonName(const DialogTemplate& dialog, int id) {
    return Lookup(dialog.number, id, Kind::Button);
}

std::string_view ControlName(const DialogTemplate& dialog, const ControlRow& row) {
    // Only the BorBtn class counts as a button here; radio buttons, fields and static texts are
    // looked up as Other.
    return Lookup(dialog.number, row.id,
                  SameNoCase(row.windowClass, "BorBtn") ? Kind::Button : Kind::Other);
}

std::string_view DialogKeys(const DialogTemplate& dialog, int id) {
    // There is no fallback to general rows, so a key must be listed for each template that handles
    // it.
    for (const KeysRow& row : kDialogKeys)
        if (row.templateNumber == dialog.number && row.id == id) return row.keys;
    return {};
}

} // namespace resources
