/*
 * Shows a ListBox as a list whose children are its lines. A Row is made when its line is first
 * asked for and registered with the toolkit, and rows_ keeps its id by line index. ForgetRows
 * moves the ids to retired_, from where a timer has DeleteRetired remove them ten seconds later. A
 * row knows its line by index alone, so a retired one answers with its last name and refuses
 * actions, as that index may by then belong to another line.
 */
#include "ListAccessible.h"

#include "ListBox.h"

#include <algorithm>
#include <chrono>

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Long enough for a screen reader to have asked what it wants of the row it last spoke about.
constexpr std::chrono::seconds kRetiredRowsKept{10};

} // namespace

ListAccessible::ListAccessible(ListBox* list) : QAccessibleWidget(list, QAccessible::List) {}

// Registered rows live until deleted by id, so both the current and the retired ones are deleted
// here.
ListAccessible::~ListAccessible() {
    for (const auto& [index, id] : rows_) QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : retired_) QAccessible::deleteAccessibleInterface(id);
}

// A screen reader that hears of a new current line asks the row it spoke about before where the
// two part, to say only what is new. A row deleted at once would make it start again from the
// window, so the old rows stay a while, out of the list but still answering.
void ListAccessible::ForgetRows() {
    // The timer needs a list of this batch's ids, as retired_ may hold other batches by the time
    // it fires.
    std::vector<QAccessible::Id> gone;
    gone.reserve(rows_.size());
    for (const auto& [index, id] : rows_) {
        if (auto* row = dynamic_cast<Row*>(QAccessible::accessibleInterface(id))) row->Retire();
        gone.push_back(id);
    }
    rows_.clear();
    if (gone.empty()) return;
    retired_.insert(retired_.end(), gone.begin(), gone.end());
    const QPointer<ListBox> list(List());
    // The list is the timer's context, so the timer dies with it. The adapter is looked up again
    // rather than captured, since it may be gone by then.
    QTimer::singleShot(kRetiredRowsKept, List(), [list, gone] {
        if (auto* face = dynamic_cast<ListAccessible*>(QAccessible::queryAccessibleInterface(list)))
            face->DeleteRetired(gone);
    });
}

void ListAccessible::DeleteRetired(const std::vector<QAccessible::Id>& ids) {
    for (const QAccessible::Id id : ids) QAccessible::deleteAccessibleInterface(id);
    // Drops just the batch given; rows retired later wait out their own ten seconds. Ids left here
    // would be deleted a second time by the destructor.
    std::erase_if(retired_, [&ids](QAccessible::Id id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    });
}

ListBox* ListAccessible::List() const { return static_cast<ListBox*>(widget()); }

QAccessible::State ListAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiSelectable = true;
    s.extSelectable = true;
    return s;
}

int ListAccessible::childCount() const { return List()->Lines().Count(); }

// The same line gives the same object until ForgetRows, so a reader can recognise a row it has
// met. Registering the row hands it to the toolkit, and rows_ stores just the id.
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
    // A retired row still has an index, but the line there now may be a different one, so it
    // counts as no child. Rows of other lists are turned away by the parent test.
    if (row == nullptr || !row->isValid() || row->Retired() || row->parent() != this) return -1;
    return row->Index();
}

QAccessibleInterface* ListAccessible::childAt(int x, int y) const {
    const ListBox* list = List();
    const QPoint local = list->viewport()->mapFromGlobal(QPoint(x, y));
    if (!list->viewport()->rect().contains(local)) return nullptr;
    return child(list->TopIndex() + local.y() / list->RowHeight());
}

bool ListAccessible::Row::isValid() const {
    // A retired row stays valid though its line may be gone, or the reader could not ask it for
    // its name. Without the list no row is valid.
    return list_ != nullptr && (retired_ || list_->Lines().Valid(index_));
}

void ListAccessible::Row::Retire() { retired_ = true; }

QWindow* ListAccessible::Row::window() const {
    return list_->window() != nullptr ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ListAccessible::Row::parent() const {
    return QAccessible::queryAccessibleInterface(list_);
}

QString ListAccessible::Row::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) return {};
    // Each answer is kept, so that once retired the row repeats the name last read from it. One
    // whose name was not asked for before then has an empty name.
    if (!retired_) name_ = list_->SpokenLine(index_);
    return name_;
}

QRect ListAccessible::Row::rect() const {
    if (!isValid() || retired_) return {};
    const QRect local = list_->RowRect(index_);
    return QRect(list_->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State ListAccessible::Row::state() const {
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    // A retired row is reported as out of sight rather than invalid, so that it can still be
    // compared with the new one.
    if (retired_) {
        s.invisible = true;
        s.offscreen = true;
        return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.selected = list_->Lines().Selected(index_);
    // The caret's row has the focus just while the list itself does.
    s.focused = list_->hasFocus() && list_->Caret() == index_;
    s.active = s.focused;
    // A row that is partly in view counts as in view.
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
    // Acting on a retired row could toggle or focus whichever line now has its index.
    if (!isValid() || retired_) return;
    if (action == QAccessibleActionInterface::toggleAction())
        list_->ToggleFromOutside(index_);
    else if (action == QAccessibleActionInterface::setFocusAction())
        list_->FocusLine(index_);
}
