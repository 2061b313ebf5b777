#pragma once
// Logging category of the links between programs.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDde)
