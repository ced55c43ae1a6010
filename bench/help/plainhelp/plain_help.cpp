// The yardstick of F1 to a painted help window: a plain Qt window whose F1 shows, in a plain
// text browser of the help window's size, the HTML of the page the help viewer would show.
// The file is read and the page made before the window comes up, so F1 costs Qt's work alone.
//
// Usage: plain_help FILE KEY
#include "HelpFile.h"

#include <QApplication>
#include <QShortcut>
#include <QTextBrowser>
#include <QWidget>

#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const HelpFile file = HelpFile::Parse(text);
    const HelpTopic* topic = file.FindKey(argv[2]);
    if (!topic) return 1;
    const QString html = QString::fromStdString(HelpFile::Html(*topic));

    QWidget main;
    main.resize(320, 240);
    QTextBrowser page;
    page.setAttribute(Qt::WA_QuitOnClose, false);
    page.resize(560, 460);
    QShortcut f1(QKeySequence(Qt::Key_F1), &main);
    QObject::connect(&f1, &QShortcut::activated, [&] {
        page.setHtml(html);
        page.show();
        page.activateWindow();
    });
    main.show();
    return QApplication::exec();
}
