#include "TVlorApplication.h"

#include "TVlorEval.h"

void TVlorApplication::InitMainWindow() { MainWindow = new TVlorEval(nullptr, VlorEvalId); }
