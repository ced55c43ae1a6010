/*
 * Holds the layouts of the main window, the dice dialog and the About box as constant tables and
 * finds one by number or by name. Each template refers to its control table through a span, so the
 * rows are never copied. The pointers returned lead into these tables: they stay valid for the
 * whole run, and asking twice for a template gives the same pointer.
 */
#include "DialogTemplates.h"

#include "ResourceIds.h"
#include "TextCase.h"

#include <algorithm>

namespace resources {
namespace {

// The string table holds the same text under ids_GemHeader, so a change to the columns belongs in
// both places.
constexpr std::string_view kGemHeader =
    "    Value         Category                Description                Adv.    Adj.";

// Order matters: the Gems radio button and the logo share id 506, and Gems must come first to be
// the one a search by id reaches. The invisible About button has exactly the place and size of the
// logo's frame, 56 by 24 at 4, 4, so that the whole frame can be clicked.
constexpr ControlRow kMainWindow[] = {
    {id_Retry, "BorBtn", "Button", 152, 38, 32, 20, 0x50030000},
    {id_Abort, "BorBtn", "", 208, 8, 32, 20, 0x50010000},
    {id_Help, "BorBtn", "Button", 208, 38, 32, 20, 0x50010000},
    {id_bnDice, "BorBtn", "dice", 14, 38, 32, 20, 0x50010000},
    {id_ebQnty, "EDIT", "", 62, 45, 76, 12, 0x50810086},
    {id_rbGems, "BorRadio", "Gems", 71, 5, 36, 10, 0x50020009},
    {id_rbJewels, "BorRadio", "Jewels", 71, 16, 36, 10, 0x50000009},
    {id_bsTotal, "BorShade", "Total Value (g.p.)", 120, 4, 76, 24, 0x50028101},
    {id_tbTotValue, "BorStatic", "0", 124, 15, 68, 10, 0x50000002},
    {id_bsCommands, "BorShade", "", 4, 32, 192, 32, 0x50028001},
    {id_tbItemHeader, "BorStatic", kGemHeader, 8, 74, 217, 8, 0x50000000},
    {id_lbItemization, "LISTBOX", "", 8, 84, 232, 76, 0x50A0008B},
    {id_Static, "BorShade", "", 68, 4, 44, 24, 0x50028001},
    {id_bsList, "BorShade", "", 4, 72, 240, 90, 0x50008001},
    {id_bsDip, "BorShade", "", 0, 67, 248, 2, 0x50000002},
    {id_bnLogo, "BorBtn", "Button", 8, 7, 48, 18, 0x50018000},
    {id_bsLogo, "BorShade", "", 4, 4, 56, 24, 0x50008006},
    {id_About, "BorBtn", "Button", 4, 4, 56, 24, 0x50001000},
    {id_tbQuantity, "BorStatic", "Quantity", 62, 36, 76, 8, 0x50000001},
    {id_bnCopy, "BorBtn", "Button", 48, 166, 16, 16, 0x50010000},
    {id_bnDelete, "BorBtn", "Button", 8, 166, 16, 16, 0x50010000},
    {id_bnReplace, "BorBtn", "Button", 28, 166, 16, 16, 0x50010000},
};

// The sides stand in two columns, at x 7 and 51, with rows 11 units apart from 30 to 74. The
// custom radio button is only 8 wide, so it ends at 59, where the field for its number begins.
// Several rows carry id_Static, so that id cannot pick out one of them.
constexpr ControlRow kDiceDialog[] = {
    {id_OK, "BorBtn", "Button", 100, 20, 32, 20, 0x50030000},
    {id_Cancel, "BorBtn", "", 100, 44, 32, 20, 0x50010000},
    {id_Help, "BorBtn", "Button", 100, 68, 32, 20, 0x50010000},
    {id_Retry, "BorBtn", "Button", 52, 100, 32, 20, 0x50010000},
    {id_rb_d2, "BorRadio", "2", 7, 30, 32, 10, 0x50020009},
    {id_rb_d4, "BorRadio", "4", 7, 41, 32, 10, 0x50000009},
    {id_rb_d6, "BorRadio", "6", 7, 52, 32, 10, 0x50000009},
    {id_rb_d8, "BorRadio", "8", 7, 63, 32, 10, 0x50000009},
    {id_rb_d10, "BorRadio", "10", 7, 74, 32, 10, 0x50000009},
    {id_rb_d12, "BorRadio", "12", 51, 30, 32, 10, 0x50000009},
    {id_rb_d20, "BorRadio", "20", 51, 41, 32, 10, 0x50000009},
    {id_rb_d30, "BorRadio", "30", 51, 52, 32, 10, 0x50000009},
    {id_rb_d100, "BorRadio", "100", 51, 63, 32, 10, 0x50000009},
    {id_rb_dxxx, "BorRadio", "", 51, 74, 8, 10, 0x50000009},
    {id_eb_nsides, "EDIT", "", 59, 74, 24, 12, 0x50830002},
    {id_eb_mdice, "EDIT", "", 9, 104, 32, 12, 0x50830002},
    {id_bsSides, "BorShade", "sides", 4, 19, 84, 70, 0x50008101},
    {id_Static, "BorShade", "quantity", 4, 92, 40, 28, 0x50028001},
    {id_tb_MdNresult, "BorStatic", "total", 100, 109, 32, 8, 0x50020002},
    {id_Static, "BorShade", "total", 96, 96, 40, 24, 0x50028001},
    {id_bsDivider, "BorShade", "", 92, 17, 2, 106, 0x50000003},
    {id_Static, "BorStatic", "Polyhedral Dice Evaluator", 4, 6, 132, 8, 0x50000001},
};

// For the two icon rows the text is the name of the icon resource, not a caption. They sit 8 units
// from either edge of the 140 wide box (116 + 16 = 132), and the texts between them run from 28 to
// 112.
constexpr ControlRow kAboutBox[] = {
    {id_iconspot1, "STATIC", ico_Vlor, 8, 8, 16, 16, 0x50000003},
    {id_version, "STATIC", "", 28, 6, 84, 8, 0x50000001},
    {id_copyright, "STATIC", "", 8, 26, 124, 8, 0x50000001},
    {id_Static, "BorShade", "", 4, 4, 132, 32, 0x50000001},
    {id_OK, "BorBtn", "Button", 52, 40, 32, 20, 0x50010000},
    {id_iconspot2, "STATIC", ico_Vlor, 116, 8, 16, 16, 0x50000003},
    {id_Static, "STATIC", "A game master's aid", 28, 16, 84, 8, 0x50000001},
};

// A template has either a number or a name, and each FindTemplate searches by just one of them.
constexpr DialogTemplate kTemplates[] = {
    {VlorEvalId, "", 0x80CA0000, "bordlg_vlor", "Vlor", 48, 13, 248, 186, kMainWindow},
    {id_MdNEval, "", 0x80000000, "bordlg", "Polyhedral Dice Evaluator", 18, 5, 142, 124,
     kDiceDialog},
    {0, AboutTemplateName, 0x80C80080, "Bordlg", "About", 20, 20, 140, 64, kAboutBox},
};

} // namespace

const DialogTemplate* FindTemplate(int number) {
    // Number 0 marks a template known by name, so asking for 0 gives nullptr rather than the About
    // box.
    for (const DialogTemplate& t : kTemplates)
        if (t.number != 0 && t.number == number) return &t;
    return nullptr;
}

const DialogTemplate* FindTemplate(std::string_view name) {
    // Numbered templates have an empty name; without the check an empty request would match the
    // first of them.
    for (const DialogTemplate& t : kTemplates)
        if (!t.name.empty() && SameNoCase(t.name, name)) return &t;
    return nullptr;
}

} // namespace resources
