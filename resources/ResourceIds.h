#pragma once

#include "Bitmaps.h"

// The one home of the program's resource ids: the dialog templates, their controls and commands,
// the pictures and the strings. Templates and code both name them from here.

// Dialog templates.
inline constexpr int VlorEvalId = 201; // the main window
inline constexpr int id_VlorEval = VlorEvalId;
inline constexpr int id_MdNEval = 202; // the dice dialog
inline constexpr char AboutTemplateName[] = "ABOUT";

// Controls that nothing addresses: frames, lines and labels.
inline constexpr int id_Static = -1;

// The OK and Cancel buttons of the dice dialog and the About box: the window system's standard
// ids, which the window layer acts on by its own names.
inline constexpr int id_OK = 1;
inline constexpr int id_Cancel = 2;

// The main window. Quit and generate are the window system's standard abort and retry buttons,
// whose glyphs they show.
inline constexpr int id_Abort = 3;
inline constexpr int id_Retry = 4;
inline constexpr int id_ebQnty = 501;
inline constexpr int id_tbTotValue = 502;
inline constexpr int id_lbItemization = 503;
inline constexpr int id_bsList = 504; // frame round the header and the list
inline constexpr int id_tbItemHeader = 505;
inline constexpr int id_rbGems = 506;
// The logo shares the Gems button's id, which only names its picture; messages for the id reach
// the Gems button, the first control with it.
inline constexpr int id_bnLogo = id_rbGems;
inline constexpr int id_rbJewels = 507;
inline constexpr int id_bnDice = 508;
inline constexpr int id_bsDip = 509;      // the dip line across the window
inline constexpr int id_bsLogo = 510;     // raised frame round the logo
inline constexpr int id_tbQuantity = 511; // label of the quantity field
inline constexpr int id_bsCommands = 515; // frame round dice button, quantity and generate
inline constexpr int id_bsTotal = 559;    // frame round the total, with its caption
inline constexpr int id_bnReplace = 512;
inline constexpr int id_bnDelete = 513;
inline constexpr int id_bnCopy = 514;
inline constexpr int id_Help = 998;
inline constexpr int id_About = 999; // the invisible button over the logo
// System-menu commands.
inline constexpr int cm_Help = 998;
inline constexpr int cm_About = 999;

// The dice dialog.
inline constexpr int id_rb_d2 = 601;
inline constexpr int id_rb_d4 = 602;
inline constexpr int id_rb_d6 = 603;
inline constexpr int id_rb_d8 = 604;
inline constexpr int id_rb_d10 = 605;
inline constexpr int id_rb_d12 = 606;
inline constexpr int id_rb_d20 = 607;
inline constexpr int id_rb_d30 = 608;
inline constexpr int id_rb_d100 = 609;
inline constexpr int id_rb_dxxx = 610; // custom sides, the number typed into id_eb_nsides
inline constexpr int id_eb_nsides = 611;
inline constexpr int id_eb_mdice = 612;
inline constexpr int id_tb_MdNresult = 613;
inline constexpr int id_bsSides = 102;   // frame round the sides buttons
inline constexpr int id_bsDivider = 108; // the upright line beside the buttons

// The About box.
inline constexpr int id_iconspot1 = 901;
inline constexpr int id_iconspot2 = 902;
inline constexpr int id_copyright = 987;
inline constexpr int id_version = 989;

// Pictures of the bitmap buttons, numbered by the button's id.
inline constexpr int bmp_Logo = resources::kNormalPicture + id_bnLogo;
inline constexpr int bmp_Dice = resources::kNormalPicture + id_bnDice;
inline constexpr int bmp_DicePressed = resources::kPressedPicture + id_bnDice;
inline constexpr int bmp_DiceFocused = resources::kFocusedPicture + id_bnDice;
inline constexpr int bmp_Replace = resources::kNormalPicture + id_bnReplace;
inline constexpr int bmp_ReplacePressed = resources::kPressedPicture + id_bnReplace;
inline constexpr int bmp_Delete = resources::kNormalPicture + id_bnDelete;
inline constexpr int bmp_DeletePressed = resources::kPressedPicture + id_bnDelete;
inline constexpr int bmp_Copy = resources::kNormalPicture + id_bnCopy;
inline constexpr int bmp_CopyPressed = resources::kPressedPicture + id_bnCopy;
// The program's icon, by name.
inline constexpr char ico_Vlor[] = "ICON_1";

// Strings.
inline constexpr unsigned ids_Version = 1;
inline constexpr unsigned ids_Copyright = 3;
inline constexpr unsigned ids_GemHeader = 4;
inline constexpr unsigned ids_JewelHeader = 5;
// The gem texts come in rows of 16: the category of value class n at 16 * n, then its names.
inline constexpr unsigned ids_GemRow = 16;
// The kind text of jewel class c is string ids_JewelKinds + c.
inline constexpr unsigned ids_JewelKinds = 112;
// What the main window tells a screen reader; %1 and %2 stand for the words given.
inline constexpr unsigned ids_SaidItems = 120;
inline constexpr unsigned ids_SaidItem = 121;
inline constexpr unsigned ids_SaidDeleted = 122;
inline constexpr unsigned ids_SaidDeletedOne = 123;
inline constexpr unsigned ids_SaidReplacedBy = 124;
inline constexpr unsigned ids_SaidReplaced = 125;
inline constexpr unsigned ids_SaidNotAQuantity = 126;
inline constexpr unsigned ids_SaidNoSelection = 127;
inline constexpr unsigned ids_SaidCopied = 128;
inline constexpr unsigned ids_SaidCopiedOne = 129;
inline constexpr unsigned ids_SaidQuantity = 130;
inline constexpr unsigned ids_SaidRolled = 131;
inline constexpr unsigned ids_SaidNotDice = 132;
inline constexpr unsigned ids_SaidNotSides = 133;
inline constexpr unsigned ids_SaidChosen = 134;
