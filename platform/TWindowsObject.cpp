#include "platform/TWindowsObject.h"
