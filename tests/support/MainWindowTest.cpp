/*
 * Makes the main window for a test and works it through the shared drivers, letting events settle
 * after most actions so that the next step sees their effect. The list is read and filled with
 * list box messages, as a Windows program would do it, but its lines are selected by real clicks.
 * The fixture owns the window from SetUp to TearDown.
 */
#include "MainWindowTest.h"

#include "ListBox.h"
#include "QtAccess.h"
#include "TApplication.h"
#include "ValueReadBack.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <array>

std::unique_ptr<TVlorEval> ShownMainWindow() {
    std::unique_ptr<TVlorEval> made(
        dynamic_cast<TVlorEval*>(Application->MakeWindow(new TVlorEval(nullptr, VlorEvalId))));
    QWidget* widget = made != nullptr ? WidgetOf(made->HWindow) : nullptr;
    if (widget == nullptr) return nullptr;
    widget->show();
    // The window system shows the window some time after show() returns, and clicks need it on
    // screen.
    if (!QTest::qWaitForWindowExposed(widget)) return nullptr;
    Settle();
    return made;
}

void MainWindowTest::SetUp() {
    // The fixture takes over ownership. If this fails, TearDown still runs, and deleting null does
    // nothing.
    window = ShownMainWindow().release();
    ASSERT_NE(window, nullptr);
}

void MainWindowTest::TearDown() {
    delete window;
    window = nullptr;
    // Carries out deletions the window left pending, so that they do not run into the next test.
    Settle();
}

QWidget* MainWindowTest::Control(int id) const { return Item(Window(), id); }

std::string MainWindowTest::Text(int id) const { return ::Text(Window(), id); }

void MainWindowTest::Click(int id) {
    ::Click(Window(), id);
    Settle();
}

void MainWindowTest::TypeQuantity(std::string_view text) { Type(Window(), id_ebQnty, text); }

void MainWindowTest::Generate(std::string_view quantity) {
    TypeQuantity(quantity);
    Click(id_Retry);
}

void MainWindowTest::ClickLine(int index) {
    auto* list = dynamic_cast<ListBox*>(Control(id_lbItemization));
    ASSERT_NE(list, nullptr);
    // Lets the scroll bar take in lines added just before, as its range limits the value set next.
    Settle();
    list->verticalScrollBar()->setValue(index);
    Settle();
    const int row = index - list->TopIndex();
    const QPoint at(20, row * list->RowHeight() + list->RowHeight() / 2);
    ASSERT_LT(at.y(), list->viewport()->height()) << "line " << index << " is out of view";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
}

void MainWindowTest::ClickLines(std::initializer_list<int> indexes) {
    for (int index : indexes) ClickLine(index);
}

std::vector<std::string> MainWindowTest::Lines() const {
    std::vector<std::string> lines;
    const LRESULT count = SendDlgItemMessage(Window(), id_lbItemization, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The message carries no buffer size, so a line must fit in 255 characters and its
        // terminator.
        std::array<char, 256> buffer{};
        SendDlgItemMessage(Window(), id_lbItemization, LB_GETTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(buffer.data()));
        lines.emplace_back(buffer.data());
    }
    return lines;
}

std::vector<int> MainWindowTest::Selected() const {
    const LRESULT count = SendDlgItemMessage(Window(), id_lbItemization, LB_GETSELCOUNT, 0, 0);
    // An error is answered with a negative count, which must not become a huge size.
    std::vector<int> indexes(static_cast<std::size_t>(std::max<LRESULT>(count, 0)));
    SendDlgItemMessage(Window(), id_lbItemization, LB_GETSELITEMS, indexes.size(),
                       reinterpret_cast<LPARAM>(indexes.data()));
    return indexes;
}

void MainWindowTest::AddLine(const std::string& line) {
    ASSERT_GE(SendDlgItemMessage(Window(), id_lbItemization, LB_ADDSTRING, 0,
                                 reinterpret_cast<LPARAM>(line.c_str())),
              0);
}

QString MainWindowTest::ClipboardText() { return QGuiApplication::clipboard()->text(); }

void MainWindowTest::SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Settle();
}

void MainWindowTest::WithModal(const std::function<void()>& open,
                               const std::function<void(HWND dialog)>& act) {
    const bool acted = ActInModal(
        WidgetOf(Window()),
        [&] {
            open();
            // Runs once the dialog has ended, so that what its closing set off is done before the
            // test looks at the window.
            Settle();
        },
        act);
    EXPECT_TRUE(acted) << "no dialog opened";
}

double LineValue(const std::string& line) { return ReadBackValue(ValueField(line)); }
