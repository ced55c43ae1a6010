/*
 * Works dialogs by control id: the id leads to a Qt widget, QTest sends that widget mouse and key
 * events, and state is read back from the controls. The ASSERT checks leave only the helper they
 * stand in, so the calling test runs on after a failure. WithModal combines a click, a polling
 * timer and a final Settle.
 */
#include "DialogDriver.h"

#include "QtAccess.h"
#include "TDialog.h"
#include "WindowHandle.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <array>

namespace dicetest {

QWidget* Item(HWND dialog, int id) { return WidgetOf(GetDlgItem(dialog, id)); }

// The buffer holds 63 characters and the closing zero, so Type cannot confirm a longer text.
std::string Text(HWND dialog, int id) {
    std::array<char, 64> buffer{};
    GetDlgItemText(dialog, id, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

bool Checked(HWND dialog, int id) {
    // A missing control or one that is no button reads as unchecked, which lets CheckedIds cover
    // ranges with gaps.
    auto* button = qobject_cast<QAbstractButton*>(Item(dialog, id));
    return button != nullptr && button->isChecked();
}

std::set<int> CheckedIds(HWND dialog, int first, int last) {
    std::set<int> ids;
    for (int id = first; id <= last; ++id)
        if (Checked(dialog, id)) ids.insert(id);
    return ids;
}

void Click(HWND dialog, int id) {
    QWidget* control = Item(dialog, id);
    ASSERT_NE(control, nullptr) << "control " << id;
    QTest::mouseClick(control, Qt::LeftButton);
}

void Type(HWND dialog, int id, std::string_view text) {
    QWidget* field = Item(dialog, id);
    ASSERT_NE(field, nullptr) << "field " << id;
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    // Fails when the field filtered or shortened the keystrokes.
    ASSERT_EQ(Text(dialog, id), text);
}

void Key(HWND dialog, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* window = WidgetOf(dialog);
    ASSERT_NE(window, nullptr);
    QWidget* target = window->focusWidget();
    QTest::keyClick(target != nullptr ? target : window, key, modifiers);
}

int FocusedId(HWND dialog) {
    QWidget* window = WidgetOf(dialog);
    if (window == nullptr) return 0;
    HWND focus = HandleOf(window->focusWidget());
    return focus != nullptr ? focus->id : 0;
}

void Settle() {
    // Deferred deletions are sent explicitly because processEvents does not carry them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    while (QCoreApplication::instance()->eventDispatcher()->processEvents(QEventLoop::AllEvents)) {
    }
}

void WithModal(HWND window, int id, const std::function<void(HWND dialog)>& act) {
    QWidget* owner = WidgetOf(window);
    bool acted = false;
    // Polls until the dialog's own loop runs, then acts inside it.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The pointer turns null if act destroys the dialog. A window that is itself modal is the
        // active one until the new dialog opens, hence the owner test.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == owner || acted) return;
        acted = true;
        poll.stop();
        const HWND dialog = HandleOf(modal);
        act(dialog);
        if (modal != nullptr && modal->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            // Ending a leftover dialog lets the blocked Click below return.
            if (auto* object = dynamic_cast<TDialog*>(ObjectOf(dialog))) object->EndDlg(2);
        }
    });
    poll.start();
    Click(window, id);
    // If no dialog opened, the zero-interval timer is still running and would keep Settle supplied
    // with events.
    poll.stop();
    Settle();
    EXPECT_TRUE(acted) << "no dialog opened for control " << id;
}

} // namespace dicetest
