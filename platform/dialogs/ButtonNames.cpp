/*
 * Finds the names of dialog controls, and keys to show with them, in constant tables searched by
 * template number and control id. ButtonName and ControlName share Lookup and differ in how they
 * settle the kind, while DialogKeys searches its own table. The results are views of string
 * literals, so they need no owner, and an empty view means that no row matched.
 */
#include "ButtonNames.h"

#include "DialogTemplates.h"

#include <cctype>

namespace {

// Part of the search key: a row found by id is still passed over when its kind differs.
enum class Kind { Button, Other };

struct NameRow {
    int templateNumber; // 0: any template
    int id;
    Kind kind;
    std::string_view name;
};

// The same id means different things in different templates: 4 generates items in the main
// window and rolls the dice in the dice dialog, and 506 is both the Gems button and the logo.
constexpr NameRow kNames[] = {
    {201, 4, Kind::Button, "Retry: generate"},
    {202, 4, Kind::Button, "Retry: roll"},
    {0, 1, Kind::Button, "OK"},
    {0, 2, Kind::Button, "Cancel"},
    {0, 3, Kind::Button, "Abort: quit"},
    {0, 998, Kind::Button, "Help"},
    {0, 508, Kind::Button, "Roll dice"},
    {0, 512, Kind::Button, "Replace"},
    {0, 513, Kind::Button, "Delete"},
    {0, 514, Kind::Button, "Copy"},
    {0, 999, Kind::Button, "About Vlor"},
    {201, 506, Kind::Button, "Vlor logo"},
    {201, 501, Kind::Other, "Quantity"},
    {201, 502, Kind::Other, "Total Value (g.p.)"},
    {201, 503, Kind::Other, "Items"},
    {202, 601, Kind::Other, "2 sides"},
    {202, 602, Kind::Other, "4 sides"},
    {202, 603, Kind::Other, "6 sides"},
    {202, 604, Kind::Other, "8 sides"},
    {202, 605, Kind::Other, "10 sides"},
    {202, 606, Kind::Other, "12 sides"},
    {202, 607, Kind::Other, "20 sides"},
    {202, 608, Kind::Other, "30 sides"},
    {202, 609, Kind::Other, "100 sides"},
    {202, 610, Kind::Other, "Custom sides"},
    {202, 611, Kind::Other, "Custom number of sides"},
    {202, 612, Kind::Other, "Quantity of dice"},
    {202, 613, Kind::Other, "Total"},
    {0, 901, Kind::Other, "Vlor icon"},
    {0, 902, Kind::Other, "Vlor icon"},
};

// Here the template number has no wildcard; DialogKeys compares it exactly.
struct KeysRow {
    int templateNumber;
    int id;
    std::string_view keys;
};

constexpr KeysRow kDialogKeys[] = {
    {201, 4, "Enter"},
};

bool SameClass(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because toupper is undefined for a negative value, which a plain char above
    // 127 can be.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Two passes let a row of the template itself win over a general one, wherever either stands in
// the table. Id 4 gives "Retry: roll" in template 202, while id 1 finds no row of its own there
// and falls through to "OK".
std::string_view Lookup(int templateNumber, int id, Kind kind) {
    for (const NameRow& row : kNames)
        if (row.templateNumber != 0 && row.templateNumber == templateNumber && row.id == id &&
            row.kind == kind)
            return row.name;
    for (const NameRow& row : kNames)
        if (row.templateNumber == 0 && row.id == id && row.kind == kind) return row.name;
    return {};
}

} // namespace

// Takes the id on trust as a button's: 501 in template 201 gives an empty view, since that row is
// of the other kind.
std::string_view ButtonName(const resources::DialogTemplate& dialog, int id) {
    return Lookup(dialog.number, id, Kind::Button);
}

std::string_view ControlName(const resources::DialogTemplate& dialog,
                             const resources::ControlRow& row) {
    // The window class settles the kind, whatever the case of its letters; a class other than
    // BorBtn is looked up among the other controls.
    return Lookup(dialog.number, row.id,
                  SameClass(row.windowClass, "BorBtn") ? Kind::Button : Kind::Other);
}

std::string_view DialogKeys(const resources::DialogTemplate& dialog, int id) {
    for (const KeysRow& row : kDialogKeys)
        if (row.templateNumber == dialog.number && row.id == id) return row.keys;
    return {};
}
