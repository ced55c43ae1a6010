#include "DialogWidget.h"

#include "EraLook.h"
#include "Latin1.h"
#include "SystemMenu.h"
#include "WindowPlace.h"

#include <QMenu>

void DialogWidget::ResetSystemMenu() {
    if (systemMenu_) systemMenu_->Reset();
}

void DialogWidget::OpenSystemMenu(const QPoint& globalPosition) {
    if (!systemMenu_) return;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("SystemMenu"));
    // A menu is a window of its own and takes no colours from its dialog.
    menu->setPalette(EraLook::Palette());
    for (const MenuHandle::Item& item : systemMenu_->items) {
        if ((item.flags & MF_SEPARATOR) != 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(FromLatin1(item.text));
        action->setData(item.id);
        if (item.id == SC_RESTORE) action->setEnabled(isMinimized());
        if (item.id == SC_MINIMIZE) action->setEnabled(!isMinimized());
        // A compositor that places windows itself starts no move from the keyboard.
        if (item.id == SC_MOVE) action->setEnabled(WindowPlace::ProgramPlaces());
    }
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        const WPARAM command = action->data().toUInt();
        // The menu closes first; the command may close the window.
        QMetaObject::invokeMethod(
            this,
            [this, command] {
                TMessage msg{this, WM_SYSCOMMAND, command, 0, 0};
                Perform(WM_SYSCOMMAND, msg);
            },
            Qt::QueuedConnection);
    });
    menu->popup(globalPosition);
    // The menu opens on its first item that can be chosen, so that a screen reader says it and
    // the keys start from it.
    for (QAction* action : menu->actions()) {
        if (action->isEnabled() && !action->isSeparator()) {
            menu->setActiveAction(action);
            break;
        }
    }
}
