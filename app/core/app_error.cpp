/*
 * Reads an exception's text as UTF-8, matching how AppError stores a QString.
 */
#include "core/app_error.h"

QString exceptionMessage(const std::exception& error) { return QString::fromUtf8(error.what()); }
