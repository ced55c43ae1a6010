#include "vlor/TVlorEval.h"
