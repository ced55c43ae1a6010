#pragma once

// The questions the window layer asks about the world around the program, so that tests can
// answer them: whether another program holds the clipboard, whether memory can be had, what a
// caption measures, and that a beep sounded. The layer carries the plain answers (PlainSeams.cpp,
// weak definitions); a test program links stronger ones that it can steer.
namespace TestSeams {

bool ClipboardHeldElsewhere();
// Asked once for every GlobalAlloc: whether this one fails as if memory were short.
bool RefuseAllocation();
// The caption height to report, given the one the style measures.
int CaptionHeight(int measured);
void Beeped();
// Asked before a help file is read: whether the memory for it fails as if it were short.
bool RefuseHelpMemory();

} // namespace TestSeams
