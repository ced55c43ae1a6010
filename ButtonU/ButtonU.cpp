#include "ButtonU/ButtonU.h"
