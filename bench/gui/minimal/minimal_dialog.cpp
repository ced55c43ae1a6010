/*
 * Runs the minimal dialog as a whole program, until it is closed.
 */
#include "MinimalDialog.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    BuildMinimalDialog(dialog);
    dialog.show();
    return app.exec();
}
