#pragma once

#include <QAccessibleObject>

// The application as assistive technology sees it: named by its main window's caption, the name
// its user knows it by, rather than by the framework's name for the application object.
class ApplicationAccessible : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override;

    // Makes the application answer so; once is enough.
    static void Install();
};
