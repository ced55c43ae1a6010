#pragma once

// Whether the window system itself already has the left button up, at this moment rather than
// as the events read so far say; false where that cannot be asked.
bool LeftButtonUpNow();
