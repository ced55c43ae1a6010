// Opens the window system as the program does and prints the widget style Qt ended up with.
#include "TApplication.h"

#include <QApplication>
#include <QStyle>

#include <cstdio>

int main(int argc, char** argv) {
    TApplication application("TVlor", argc, argv);
    std::printf("%s\n", QApplication::style()->name().toLower().toUtf8().constData());
    return 0;
}
