#pragma once

#include <QLoggingCategory>

// The program's own messages about what fails without a word to the user: a control id that no
// control of the dialog has, a help command the viewer does not know. Quiet unless Qt's logging
// rules switch on "vlor.debug" (QT_LOGGING_RULES, or a qtlogging.ini).
Q_DECLARE_LOGGING_CATEGORY(lcVlor)
