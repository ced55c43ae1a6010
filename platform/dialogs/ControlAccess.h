#pragma once

class DialogWidget;

// Gives the controls of a dialog, once built, their accessible names, the shortcuts of their
// template and tooltips that name both. A shortcut presses its button or radio button exactly as
// a click does, so that it runs the same handler; on any other control it moves the focus there.
// While an edit field has the focus, the keys it edits with stay the field's: Delete, and Ctrl+C
// while text of the field is selected.
void EquipControls(DialogWidget& dialog);
