/*
 * Checks that calls which fail quietly write to the log when the debug rule of their category is
 * on and stay silent otherwise. The fixture replaces Qt's message handler with one that keeps each
 * message in a shared vector. Handler and rules hold for the whole process, so both are put back
 * after each test.
 */
#include "RecordingWindow.h"

#include "ResourceIds.h"
#include "WinHelp.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>

#include <string>
#include <vector>

namespace {

// What reaches Qt's message handler while the test runs.
std::vector<std::string> logged;

void Keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
    // The category goes in front, so the expected texts check it along with the message.
    logged.push_back(std::string(context.category) + ": " + message.toStdString());
}

class FailureLog : public ShownWindow<VlorEvalId> {
protected:
    void SetUp() override {
        // The window is shown before the handler is installed, so that messages from making it are
        // not kept.
        ShownWindow::SetUp();
        logged.clear();
        previous_ = qInstallMessageHandler(Keep);
    }
    void TearDown() override {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
        ShownWindow::TearDown();
    }

    // The silent failures: a message to a control the dialog lacks, a help command unknown.
    void FailSilently() {
        EXPECT_EQ(SendDlgItemMessage(dialog, 4242, LB_GETCOUNT, 0, 0), 0);
        EXPECT_FALSE(WinHelp(dialog, "VLOR.HLP", 2, 0));
    }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(FailureLog, SaysNothingUnlessQtsRulesSwitchItOn) {
    FailSilently();
    EXPECT_EQ(logged, std::vector<std::string>{});
}

TEST_F(FailureLog, NamesTheUnknownIdAndHelpCommandWhenSwitchedOn) {
    QLoggingCategory::setFilterRules(QStringLiteral("vlor.debug=true"));
    FailSilently();
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "vlor: the dialog has no control with id 4242",
                          "vlor: the help viewer does not know help command 2",
                      }));
}

TEST_F(FailureLog, KnownIdsAndCommandsLogNothing) {
    QLoggingCategory::setFilterRules(QStringLiteral("vlor.debug=true"));
    EXPECT_EQ(SendDlgItemMessage(dialog, id_lbItemization, LB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(logged, std::vector<std::string>{});
}

} // namespace
