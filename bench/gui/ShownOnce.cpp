#include "TVlorApplication.h"
#include "TestSeams.h"

// Takes the place of the layer's plain answer: this program ends once its window is shown.
bool TestSeams::QuitAfterShow() { return true; }

int main(int argc, char** argv) {
    TVlorApplication TVlorApp("TVlor", argc, argv);
    return TVlorApp.Run();
}
