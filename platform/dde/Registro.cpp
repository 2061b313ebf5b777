/*
 * Defines the logging category under which the link code writes its warnings.
 */
#include "platform/dde/Registro.h"

Q_LOGGING_CATEGORY(lcDde, "kz40.dde")
