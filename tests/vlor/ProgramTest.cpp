#include "CaseName.h"
#include "Version.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <memory>
#include <ostream>

namespace {

// A bare X server of the test's own, on a display number it picks itself; empty when there is
// no Xvfb.
class PrivateDisplay {
public:
    PrivateDisplay() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) return;
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1024x768x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(10000))
            number += server_.readAllStandardOutput();
        if (number.contains('\n'))
            name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~PrivateDisplay() {
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished(5000);
    }
    const QString& Name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

// Runs an X tool on the display to its end; its output, trimmed.
QString Tool(const QString& display, const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(30000)) tool.kill();
    return QString::fromLatin1(tool.readAllStandardOutput().trimmed());
}

// The program run to its end with no display to open: how it ended and what it wrote.
struct Ended {
    bool normal = false;
    int code = -1;
    QByteArray out;
    QByteArray errors;
};

Ended RunWithoutADisplay(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLOR_PROGRAM), arguments);
    Ended ended;
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished(5000);
        return ended;
    }
    ended.normal = program.exitStatus() == QProcess::NormalExit;
    ended.code = program.exitCode();
    ended.out = program.readAllStandardOutput();
    ended.errors = program.readAllStandardError();
    return ended;
}

} // namespace

// Shown on a real X server and closed by its quit button, pressed from outside, the program ends
// with 0 and says nothing.
TEST(Program, AfterItsWindowClosesEndsWithZero) {
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "xdotool is missing";
    PrivateDisplay display;
    if (display.Name().isEmpty()) GTEST_SKIP() << "no Xvfb to start";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // libxkbcommon copies a keymap name that is bounded but not terminated with strndup, which
    // is sound; the sanitizers' strict string checks would report it, so they are off here.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":strict_string_checks=0"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLOR_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(30000));

    const QString window =
        Tool(display.Name(), QStringLiteral("xdotool"),
             {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
              QStringLiteral("--name"), QStringLiteral("^Vlor$")})
            .section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(window.isEmpty());
    // The quit button's middle in template 201, 248 x 186 dialog units, scaled to the window.
    const QString geometry = Tool(display.Name(), QStringLiteral("xdotool"),
                                  {QStringLiteral("getwindowgeometry"), window});
    const QString size =
        geometry.section(QStringLiteral("Geometry: "), 1).section(QLatin1Char('\n'), 0, 0);
    const int width = size.section(QLatin1Char('x'), 0, 0).toInt();
    const int height = size.section(QLatin1Char('x'), 1, 1).toInt();
    ASSERT_GT(width, 0);
    Tool(display.Name(), QStringLiteral("xdotool"),
         {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
          QString::number(224 * width / 248), QString::number(18 * height / 186),
          QStringLiteral("click"), QStringLiteral("1")});

    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

// With no display to open, the program says so in one line and ends with 255.
TEST(Program, WithoutADisplayEndsWith255AndOneLine) {
    const Ended ended = RunWithoutADisplay({});
    EXPECT_TRUE(ended.normal);
    EXPECT_EQ(ended.code, 255);
    EXPECT_EQ(ended.errors.count('\n'), 1) << ended.errors.toStdString();
    EXPECT_TRUE(ended.errors.endsWith('\n'));
    EXPECT_TRUE(ended.out.isEmpty());
}

namespace {

struct Asked {
    const char* name;
    QStringList args;
    int exitCode;
    // What standard output begins with, and whether standard error is empty.
    QByteArray out;
    bool quiet;
};

void PrintTo(const Asked& c, std::ostream* out) { *out << c.name; }

class ProgramAskedTest : public testing::TestWithParam<Asked> {};

} // namespace

// Help, version and refusals come before any window: with no display the program still answers.
TEST_P(ProgramAskedTest, AnswersWithoutAWindow) {
    const Ended ended = RunWithoutADisplay(GetParam().args);
    EXPECT_TRUE(ended.normal);
    EXPECT_EQ(ended.code, GetParam().exitCode);
    EXPECT_TRUE(ended.out.startsWith(GetParam().out)) << ended.out.toStdString();
    EXPECT_EQ(ended.errors.isEmpty(), GetParam().quiet) << ended.errors.toStdString();
    if (!GetParam().quiet) {
        EXPECT_TRUE(ended.errors.startsWith("vlor: ")) << ended.errors.toStdString();
        EXPECT_TRUE(ended.errors.contains("\nusage: vlor")) << ended.errors.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgramAskedTest,
    testing::Values(Asked{"Help", {"--help"}, 0, "usage: vlor [Qt options]\n", true},
                    Asked{"ShortHelp", {"-h"}, 0, "usage: vlor", true},
                    Asked{"Version", {"--version"}, 0, "vlor " VLOR_VERSION "\n", true},
                    Asked{"VersionAfterAQtOption",
                          {"-platform", "offscreen", "-V"},
                          0,
                          "vlor " VLOR_VERSION "\n",
                          true},
                    Asked{"UnknownOption", {"--bogus"}, 2, "", false},
                    Asked{"QtOptionWithoutItsValue", {"-style"}, 2, "", false}),
    vlor::test::ByName());

// A refused argument reaches the terminal escaped and cut, whatever bytes it holds.
TEST(Program, EchoesARefusedArgumentEscapedAndCut) {
    for (const QByteArray& word :
         {QByteArray("\x1b[31mRED\x1b]0;title\x07"), QByteArray(300, 'w')}) {
        const Ended ended = RunWithoutADisplay({QString::fromLatin1(word)});
        EXPECT_EQ(ended.code, 2);
        const QByteArray line = ended.errors.left(ended.errors.indexOf('\n'));
        EXPECT_FALSE(ended.errors.contains('\x1b')) << line.toStdString();
        EXPECT_FALSE(ended.errors.contains('\x07')) << line.toStdString();
        EXPECT_LE(line.size(), 80) << line.toStdString();
    }
}

// Qt's own options still reach Qt: the window opens on the platform named.
TEST(Program, LeavesQtItsOwnOptions) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VLOR_PROGRAM),
                  {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                   QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("-iconic")});
    ASSERT_TRUE(program.waitForStarted(30000));
    // Refused options end the program at once; taken ones leave it running its window.
    EXPECT_FALSE(program.waitForFinished(2000)) << program.readAllStandardError().toStdString();
    program.terminate();
    program.waitForFinished(10000);
    EXPECT_TRUE(program.readAllStandardError().isEmpty());
}
