#pragma once
// A failed update step, with the one text the update dialog shows unchanged.

#include "core/app_error.h"

#include <QString>
#include <stdexcept>

class UpdateException : public AppError {
public:
    explicit UpdateException(const QString& message) : AppError(message) {}
};
