/*
 * Holds the last message a window wants spoken and raises an accessibility event for it. The event
 * makes assistive technology query the accessible object, which reads the message back from the
 * announcement, so the text must be stored before the event goes out.
 */
#include "Announcement.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

Announcement::Announcement(QWidget* window) : QObject(window) {
    setObjectName(QStringLiteral("announcement"));
}

Announcement* Announcement::Of(QWidget* window) {
    if (window == nullptr) return nullptr;
    // Direct children only, so an announcement belonging to a nested window is not taken for this
    // one's.
    if (auto* own = window->findChild<Announcement*>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new Announcement(window);
}

void Announcement::Say(const QString& message) {
    message_ = message;
    // An empty message still replaces the stored one but raises no event; a repeated message is
    // announced again.
    if (!QAccessible::isActive() || message.isEmpty()) return;
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

AnnouncementAccessible::AnnouncementAccessible(Announcement* announcement)
    : QAccessibleObject(announcement) {}

// Its parent is the application rather than the window, so that a screen reader says the
// message alone and not the whole window around it first.
QAccessibleInterface* AnnouncementAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(qApp);
}

QString AnnouncementAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) return static_cast<Announcement*>(object())->Message();
    return {};
}

QAccessible::State AnnouncementAccessible::state() const {
    QAccessible::State s;
    s.readOnly = true;
    return s;
}

QWindow* AnnouncementAccessible::window() const {
    auto* owner = qobject_cast<QWidget*>(object()->parent());
    // Null until the owner has a native window.
    return owner != nullptr ? owner->windowHandle() : nullptr;
}
