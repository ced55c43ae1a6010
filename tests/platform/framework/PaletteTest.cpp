/*
 * Gives the application a dark palette, opens the help window, the main window and its system
 * menu, and measures the contrast of text against ground in their enabled widgets. Luminance and
 * Contrast compute the ratio as the web accessibility guidelines define it, where 4.5 is the least
 * for normal text. The dark palette must be set before the windows are made, and the old one is
 * put back at the end because the application object is shared by the tests.
 */
#include "RecordingWindow.h"

#include "HelpViewer.h"
#include "WinHelp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance from 0 for black to 1 for white. Each channel is scaled to 0..1 and made
// linear before weighting; the weights add up to 1.
double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The lighter colour goes on top, so the order of the arguments does not matter. White with black
// gives 1.05 / 0.05 = 21, equal colours give 1; the 0.05 also keeps the divisor above zero.
double Contrast(const QColor& a, const QColor& b) {
    const double x = Luminance(a);
    const double y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Text against the ground it is drawn on, in every window of the program, while the desktop
// hands the application a dark scheme: each window keeps the program's own colours.
TEST(Palette, EveryWindowKeepsReadableColoursUnderADarkScheme) {
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    // Just the grounds go dark while the text roles stay, so a window that took over this palette
    // would show its old text colours on dark grey.
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(role, QColor(0x39, 0x39, 0x39));
    QApplication::setPalette(dark);
    // WinHelp takes its data as an integer, so the keyword's pointer is cast to one for HELP_KEY.
    ASSERT_TRUE(
        WinHelp(nullptr, "VLOR.HLP", HELP_KEY, reinterpret_cast<std::uintptr_t>("VlorEval")));
    QWidget* help = HelpViewer::Window("");
    ASSERT_NE(help, nullptr);
    auto main = Shown(std::make_unique<RecordingWindow>(VlorEvalId));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    for (QWidget* window : {help, WidgetOf(main->HWindow), menu}) {
        QList<QWidget*> parts = window->findChildren<QWidget*>();
        // findChildren gives the descendants at any depth but not the window itself.
        parts.append(window);
        for (QWidget* part : parts) {
            // Greyed text is exempt: it says that the control cannot be used.
            if (!part->isEnabled()) continue;
            const QPalette& p = part->palette();
            EXPECT_GE(Contrast(p.color(QPalette::WindowText), p.color(QPalette::Window)), 4.5)
                << part->metaObject()->className() << " in " << window->objectName().toStdString();
            EXPECT_GE(Contrast(p.color(QPalette::ButtonText), p.color(QPalette::Button)), 4.5)
                << part->metaObject()->className() << " in " << window->objectName().toStdString();
            EXPECT_GE(Contrast(p.color(QPalette::Text), p.color(QPalette::Base)), 4.5)
                << part->metaObject()->className() << " in " << window->objectName().toStdString();
        }
    }
    const QPalette page = help->palette();
    EXPECT_GE(Contrast(page.color(QPalette::Link), page.color(QPalette::Base)), 4.5);
    // Tool tips have a palette of their own that belongs to none of the three windows.
    EXPECT_GE(Contrast(QToolTip::palette().color(QPalette::ToolTipText),
                       QToolTip::palette().color(QPalette::ToolTipBase)),
              4.5);
    menu->close();
    HelpViewer::CloseAll();
    QApplication::setPalette(before);
}

} // namespace
