#pragma once
// The rules of the administrator password step, apart from the widgets.

#include <QString>
#include <optional>

// The message for the first broken rule, or none. The texts are compared
// trimmed. While the installation's initial password still opens the
// account, leaving both fields empty is refused: after the setup the login
// stops offering that password and the owner could be locked out; for the
// same reason the initial password (`initialPassword`) is no new password.
std::optional<QString> setupAdminPasswordError(const QString& password, const QString& confirmation,
                                               bool initialPasswordInForce, const QString& initialPassword = {});
