#include "ListAccessible.h"

#include "ListBox.h"

#include <utility>

#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

ListAccessible::ListAccessible(ListBox* list) : QAccessibleWidget(list, QAccessible::List) {}

ListAccessible::~ListAccessible() { ForgetRows(); }

void ListAccessible::ForgetRows() {
    const auto rows = std::move(rows_);
    rows_.clear();
    for (const auto& [index, id] : rows) QAccessible::deleteAccessibleInterface(id);
}

ListBox* ListAccessible::List() const { return static_cast<ListBox*>(widget()); }

QAccessible::State ListAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = true;
    s.extSelectable = true;
    return s;
}

int ListAccessible::childCount() const { return List()->Lines().Count(); }

QAccessibleInterface* ListAccessible::child(int index) const {
    if (!List()->Lines().Valid(index)) return nullptr;
    if (const auto found = rows_.find(index); found != rows_.end())
        return QAccessible::accessibleInterface(found->second);
    auto* row = new Row(List(), index);
    rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int ListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const Row*>(child);
    if (row == nullptr || !row->isValid() || row->parent() != this) return -1;
    return row->Index();
}

QAccessibleInterface* ListAccessible::childAt(int x, int y) const {
    const ListBox* list = List();
    const QPoint local = list->viewport()->mapFromGlobal(QPoint(x, y));
    if (!list->viewport()->rect().contains(local)) return nullptr;
    return child(list->TopIndex() + local.y() / list->RowHeight());
}

bool ListAccessible::Row::isValid() const {
    return list_ != nullptr && list_->Lines().Valid(index_);
}

QWindow* ListAccessible::Row::window() const {
    return list_->window() != nullptr ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ListAccessible::Row::parent() const {
    return QAccessible::queryAccessibleInterface(list_);
}

QString ListAccessible::Row::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    switch (t) {
    case QAccessible::Name: return list_->SpokenLine(index_);
    default: return {};
    }
}

QRect ListAccessible::Row::rect() const {
    if (!isValid()) return {};
    const QRect local = list_->RowRect(index_);
    return QRect(list_->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ListAccessible::Row::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = list_->Lines().Selected(index_);
    s.focused = list_->hasFocus() && list_->Caret() == index_;
    s.active = s.focused;
    const bool inView = list_->viewport()->rect().intersects(list_->RowRect(index_));
    s.offscreen = !inView;
    s.invisible = !inView || !list_->isVisible();
    return s;
}

void* ListAccessible::Row::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList ListAccessible::Row::actionNames() const {
    return {QAccessibleActionInterface::toggleAction(),
            QAccessibleActionInterface::setFocusAction()};
}

void ListAccessible::Row::doAction(const QString& action) {
    if (!isValid()) return;
    if (action == QAccessibleActionInterface::toggleAction())
        list_->ToggleFromOutside(index_);
    else if (action == QAccessibleActionInterface::setFocusAction())
        list_->FocusLine(index_);
}
