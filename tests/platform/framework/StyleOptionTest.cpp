/*
 * Starts a small probe program with different command lines and compares the style name it prints
 * with the expected one. The style is settled at start-up from the arguments, so each case needs a
 * process of its own.
 */
#include "CaseName.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <ostream>

namespace {

struct StyleCase {
    const char* name;
    QStringList args;
    QByteArray style;
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class StyleOptionTest : public testing::TestWithParam<StyleCase> {};

} // namespace

// The window look's own style unless the command line names another, in any of Qt's spellings.
TEST_P(StyleOptionTest, IsQtsOwnOptionOrElseFusion) {
    QProcess probe;
    // STYLE_PROBE is a macro that holds the probe's path. The offscreen platform comes before the
    // case's arguments, so that the probe runs without a desktop.
    probe.start(QStringLiteral(STYLE_PROBE),
                QStringList{"-platform", "offscreen"} + GetParam().args);
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // Trimming removes the line end after the printed name.
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), GetParam().style);
}

// The last case passes an option of Qt's that has nothing to do with the style and must leave the
// default in force.
INSTANTIATE_TEST_SUITE_P(
    Lines, StyleOptionTest,
    testing::Values(StyleCase{"NoOption", {}, "fusion"},
                    StyleCase{"StyleThenItsValue", {"-style", "windows"}, "windows"},
                    StyleCase{"StyleEqualsItsValue", {"-style=windows"}, "windows"},
                    StyleCase{"StyleWithTwoDashes", {"--style", "windows"}, "windows"},
                    StyleCase{"AnotherQtOption", {"-iconic"}, "fusion"}),
    vlor::test::ByName());
