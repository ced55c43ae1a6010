#pragma once

#include "ButtonU.h"

#include <cstdint>

// The dice dialog's settings, kept by the main window from one opening to the next. The fields
// read numbers 0..65535 and the total reaches 65535 x 65535, so none is held in 16 bits.
struct MdNRec {
    RadioSet radios = 4; // the 6-sided button
    std::int32_t custom = 0;
    std::int32_t quantity = 2;
    std::int64_t totalval = 0;
};
using PMdNRec = MdNRec*;
