#include "presentation/screens/setup/steps/setup_admin_password_form.h"

std::optional<QString> setupAdminPasswordError(const QString& password, const QString& confirmation,
                                               bool initialPasswordInForce) {
    const QString typed = password.trimmed();
    const QString confirmed = confirmation.trimmed();
    if (typed.isEmpty() && confirmed.isEmpty())
        return initialPasswordInForce
                   ? QStringLiteral("Debes cambiar la contraseña inicial del administrador para continuar.")
                   : QStringLiteral("Si no deseas cambiar la contraseña ahora, puedes saltar este paso.");
    if (typed.size() < 6) return QStringLiteral("La nueva contraseña debe tener al menos 6 caracteres.");
    if (typed != confirmed) return QStringLiteral("La confirmación no coincide con la nueva contraseña.");
    return std::nullopt;
}
