#include "LogCategory.h"

// Debug messages are off by default, so that nothing reaches standard error unasked.
Q_LOGGING_CATEGORY(lcVlor, "vlor", QtInfoMsg)
