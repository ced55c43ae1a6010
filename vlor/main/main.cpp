#include "TVlorApplication.h"

int main(int argc, char** argv) {
    TVlorApplication TVlorApp("TVlor", argc, argv);
    return TVlorApp.Run();
}
