#pragma once

#include <QAccessibleObject>
#include <QObject>
#include <QString>

// What a window says to a screen reader without moving the focus: the result of a command, a
// new total, a refusal. It is a notification that shows itself for each message, the one kind
// of object that screen readers speak from wherever the focus is.
class Announcement : public QObject {
    Q_OBJECT
public:
    explicit Announcement(QWidget* window);

    const QString& Message() const { return message_; }
    void Say(const QString& message);

    // The window's own, made on first use.
    static Announcement* Of(QWidget* window);

private:
    QString message_;
};

// The announcement as assistive technology reads it: a notification named by its message.
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcement* announcement);

    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;
    QWindow* window() const override;
};
