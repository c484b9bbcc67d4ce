#pragma once
// A refused write of an account, a role or a grant, with the message for the
// user (never the stored values, which hold the password hash).

#include "core/app_error.h"

class UserAccountError : public AppError {
public:
    explicit UserAccountError(const QString& message) : AppError(message.toStdString()) {}
};
