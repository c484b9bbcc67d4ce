#pragma once
// A product with history cannot be deleted; the message tells the user to
// deactivate it instead.

#include "core/app_error.h"

#include <QString>
#include <stdexcept>

class ProductInUseException : public AppError {
public:
    explicit ProductInUseException(const QString& message) : AppError(message) {}
};
