#pragma once

#include <QAccessibleWidget>
#include <QPointer>

#include <unordered_map>
#include <vector>

class ListBox;

// The list as assistive technology sees it: a list with one row per line, each read as its
// fields, with its selected state and the current line focused while the list has the focus.
// Rows are made when first asked for, so that a list of tens of thousands of lines costs nothing
// until they are read.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(ListBox* list);
    ~ListAccessible() override;

    QAccessible::Role role() const override { return QAccessible::List; }
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    ListBox* List() const;
    // The lines have changed: every row made so far leaves the list.
    void ForgetRows();

    // One line of the list, by its index.
    class Row : public QAccessibleInterface, public QAccessibleActionInterface {
    public:
        Row(ListBox* list, int index) : list_(list), index_(index) {}

        bool isValid() const override;
        QObject* object() const override { return nullptr; }
        QWindow* window() const override;
        QAccessibleInterface* parent() const override;
        QAccessibleInterface* child(int) const override { return nullptr; }
        int childCount() const override { return 0; }
        int indexOfChild(const QAccessibleInterface*) const override { return -1; }
        QAccessibleInterface* childAt(int, int) const override { return nullptr; }
        QString text(QAccessible::Text t) const override;
        void setText(QAccessible::Text, const QString&) override {}
        QRect rect() const override;
        QAccessible::Role role() const override { return QAccessible::ListItem; }
        QAccessible::State state() const override;
        void* interface_cast(QAccessible::InterfaceType type) override;

        QStringList actionNames() const override;
        void doAction(const QString& action) override;
        QStringList keyBindingsForAction(const QString&) const override { return {}; }

        int Index() const { return index_; }
        bool Retired() const { return retired_; }
        // The row no longer stands for a line; it keeps the words it was last read as.
        void Retire();

    private:
        QPointer<ListBox> list_;
        int index_;
        bool retired_ = false;
        mutable QString name_;
    };

private:
    void DeleteRetired(const std::vector<QAccessible::Id>& ids);

    mutable std::unordered_map<int, QAccessible::Id> rows_;
    std::vector<QAccessible::Id> retired_;
};
