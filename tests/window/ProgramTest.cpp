/*
 * Runs the real program as a child process in a stripped environment and checks its exit and both
 * output streams.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

// With no display to open, the program says so in one line and ends with 255.
TEST(Program, WithoutADisplayEndsWith255AndOneLine) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a value such as offscreen would let Qt start without any
    // display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLOR_PROGRAM), {});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 255);
    const QByteArray errors = program.readAllStandardError();
    // One line feed, and that at the very end, means exactly one complete line.
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_TRUE(errors.endsWith('\n'));
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}
