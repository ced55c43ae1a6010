#include "About/TAbout.h"
