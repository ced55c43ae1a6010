#include "StandIns.h"

#include "TestSeams.h"

#include <QGuiApplication>
#include <QLatin1String>

#include <utility>

namespace {

int beeps = 0;
bool heldElsewhere = false;
int refusals = 0;
bool helpRefused = false;
// The offscreen platform's style would measure a caption of its own; the tests reckon with the
// caption of the era.
constexpr int kOffscreenCaption = 18;

} // namespace

int BeepCount() { return beeps; }
void SetClipboardHeldElsewhere(bool held) { heldElsewhere = held; }
void FailNextGlobalAllocs(int count) { refusals = count > 0 ? count : 0; }
void FailNextHelpRead() { helpRefused = true; }

namespace TestSeams {

bool ClipboardHeldElsewhere() { return heldElsewhere; }

bool RefuseAllocation() {
    if (refusals == 0) return false;
    --refusals;
    return true;
}

int CaptionHeight(int measured) {
    return QGuiApplication::platformName() == QLatin1String("offscreen") ? kOffscreenCaption
                                                                         : measured;
}

void Beeped() { ++beeps; }

bool RefuseHelpMemory() { return std::exchange(helpRefused, false); }

} // namespace TestSeams
