#include "ApplicationAccessible.h"

#include "Latin1.h"
#include "TApplication.h"
#include "WindowHandle.h"

#include <QApplication>

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object != nullptr && object == qApp) return new ApplicationAccessible;
    return nullptr;
}

} // namespace

QString ApplicationAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && Application != nullptr && Application->MainWindow != nullptr &&
        WindowHandle::IsLive(Application->MainWindow->HWindow)) {
        const std::string caption = Application->MainWindow->HWindow->Text();
        if (!caption.empty()) return FromLatin1(caption);
    }
    return QAccessibleApplication::text(t);
}

void ApplicationAccessible::Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
}
