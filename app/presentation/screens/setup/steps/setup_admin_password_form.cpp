/*
 * Checks the two password texts in a fixed order and returns the message to show, without changing
 * or storing anything.
 */
#include "presentation/screens/setup/steps/setup_admin_password_form.h"

#include "core/password_hasher.h"

std::optional<QString> setupAdminPasswordError(const QString& password, const QString& confirmation,
                                               bool initialPasswordInForce, const QString& initialPassword) {
    const QString typed = password.trimmed();
    const QString confirmed = confirmation.trimmed();
    // Both fields empty is an answer of its own: even when the step may be skipped it yields a
    // message, so saving never goes on without a password.
    if (typed.isEmpty() && confirmed.isEmpty())
        return initialPasswordInForce
                   ? QStringLiteral("Debes cambiar la contraseña inicial del administrador para continuar.")
                   : QStringLiteral("Si no deseas cambiar la contraseña ahora, puedes saltar este paso.");
    // Counted after trimming: " abc12 " has five characters left and is refused.
    if (typed.size() < 6) return QStringLiteral("La nueva contraseña debe tener al menos 6 caracteres.");
    if (const auto tooLong = PasswordHasher::lengthProblem(typed)) return tooLong;
    if (typed != confirmed) return QStringLiteral("La confirmación no coincide con la nueva contraseña.");
    if (initialPasswordInForce && !initialPassword.isEmpty() && typed == initialPassword)
        return QStringLiteral("La nueva contraseña debe ser distinta de la contraseña inicial.");
    return std::nullopt;
}
