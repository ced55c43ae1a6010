#include "MinimalDialog.h"
#include "TVlorApplication.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the process as soon as the first window has been painted and its picture handed to the
// window system, so that a profile of this process is the start-up alone, without the
// teardown.
class EndAfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !ending_) {
            ending_ = true;
            // The window's picture is flushed when its paint events are done, before this runs.
            QTimer::singleShot(0, [] { std::_Exit(0); });
        }
        return false;
    }

private:
    bool ending_ = false;
};

} // namespace

// Starts the program's windows, or the minimal dialog, and ends after the first paint.
int main(int argc, char** argv) {
    if (argc < 2 || (std::strcmp(argv[1], "vlor") != 0 && std::strcmp(argv[1], "minimal") != 0)) {
        std::fputs("usage: paint_once vlor|minimal\n", stderr);
        return 2;
    }
    const bool minimal = std::strcmp(argv[1], "minimal") == 0;
    int qtArgc = 1;
    EndAfterFirstPaint end;
    if (minimal) {
        QApplication app(qtArgc, argv);
        app.installEventFilter(&end);
        QDialog dialog;
        BuildMinimalDialog(dialog);
        dialog.show();
        return app.exec();
    }
    TVlorApplication vlor("TVlor", qtArgc, argv);
    qApp->installEventFilter(&end);
    return vlor.Run();
}
