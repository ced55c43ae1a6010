#include "TestSeams.h"

// The answers of the world as it is. They are weak so that a test program's own definitions
// take their place at link time; the program itself links only these.
namespace TestSeams {

[[gnu::weak]] bool ClipboardHeldElsewhere() { return false; }
[[gnu::weak]] bool RefuseAllocation() { return false; }
[[gnu::weak]] int CaptionHeight(int measured) { return measured; }
[[gnu::weak]] void Beeped() {}
[[gnu::weak]] bool RefuseHelpMemory() { return false; }

} // namespace TestSeams
