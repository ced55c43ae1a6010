#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace {

struct StyleCase {
    QStringList args;
    QByteArray style;
};

class StyleOptionTest : public testing::TestWithParam<StyleCase> {};

} // namespace

// The window look's own style unless the command line names another, in any of Qt's spellings.
TEST_P(StyleOptionTest, IsQtsOwnOptionOrElseFusion) {
    QProcess probe;
    probe.start(QStringLiteral(STYLE_PROBE),
                QStringList{"-platform", "offscreen"} + GetParam().args);
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(Lines, StyleOptionTest,
                         testing::Values(StyleCase{{}, "fusion"},
                                         StyleCase{{"-style", "windows"}, "windows"},
                                         StyleCase{{"-style=windows"}, "windows"},
                                         StyleCase{{"--style", "windows"}, "windows"},
                                         StyleCase{{"-iconic"}, "fusion"}));
