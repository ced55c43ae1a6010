#include "ApplicationAccessible.h"

#include "Latin1.h"
#include "TApplication.h"
#include "WindowHandle.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object != nullptr && object == qApp) return new ApplicationAccessible;
    return nullptr;
}

// Qt drops what happens before its connection to the screen reader stands, and a window that
// took the focus in that time is never spoken. Once connected, the focus is told again; the
// connection is made only after the observers have heard of it, hence the queued call.
class FocusOnConnect : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (!active) return;
        QTimer::singleShot(0, qApp, [] {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr || !QAccessible::isActive()) return;
            QAccessibleEvent event(focus, QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        });
    }
};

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
    static FocusOnConnect focusOnConnect;
    QAccessible::installActivationObserver(&focusOnConnect);
}
