#pragma once

// What the tests make of the window layer's seams: a beep they can count, another program
// holding the clipboard, memory that cannot be had.

// How often MessageBeep has sounded in this process.
int BeepCount();
void SetClipboardHeldElsewhere(bool held);
// The next `count` GlobalAlloc calls fail as if memory were short.
void FailNextGlobalAllocs(int count);
// The next help file read finds no memory for itself.
void FailNextHelpRead();
