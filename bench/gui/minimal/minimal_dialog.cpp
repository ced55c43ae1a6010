#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>

// One small dialog with a text and a button. With VLOR_QUIT_AFTER_SHOW=1 it ends as soon as the
// dialog has been shown, as the program does for the same measurement.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Minimal"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A minimal dialog")));
    auto* close = new QPushButton(QStringLiteral("Close"));
    layout->addWidget(close);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(&dialog, &QDialog::finished, &app, &QCoreApplication::quit);
    dialog.show();
    const char* quit = std::getenv("VLOR_QUIT_AFTER_SHOW");
    if (quit != nullptr && std::strcmp(quit, "1") == 0)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
