#include "vlor/TMdNEval.h"
