#pragma once
// A failed support step (remote support, access code, support chat), with
// the one text the screens show unchanged.

#include "core/app_error.h"

#include <QString>
#include <stdexcept>

class SupportException : public AppError {
public:
    explicit SupportException(const QString& message) : AppError(message) {}
};
