/*
 * Cleans and checks the business texts; the caller trims first, because the checks take the texts
 * as they are.
 */
#include "presentation/screens/setup/steps/setup_business_form.h"

#include "presentation/utils/phone_text.h"

#include <QRegularExpression>

SetupBusinessForm SetupBusinessForm::trimmed() const {
    // The values follow the order in which the struct declares its fields.
    return {businessName.trimmed(), phone.trimmed(), address.trimmed(), email.trimmed()};
}

std::optional<QString> setupBusinessFormError(const SetupBusinessForm& form) {
    static const QRegularExpression emailPattern(QStringLiteral("^[^@]+@[^@]+\\.[^@]+$"));
    if (form.businessName.isEmpty()) return QStringLiteral("Debes ingresar el nombre del negocio.");
    // It is printed on every receipt as it is typed.
    if (!phoneTextPattern().match(form.phone).hasMatch())
        return QStringLiteral("El teléfono solo puede tener números, espacios y los signos + - ( ).");
    if (form.email.isEmpty()) return QStringLiteral("Debes ingresar un correo para continuar.");
    if (!emailPattern.match(form.email).hasMatch()) return QStringLiteral("El correo ingresado no es válido.");
    return std::nullopt;
}
