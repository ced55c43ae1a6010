#include "vlor/TVlorApplication.h"

#include "vlor/TVlorEval.h"

void TVlorApplication::InitMainWindow() { MainWindow = new TVlorEval(nullptr, VlorEvalId); }
