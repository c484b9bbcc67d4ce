/*
 * Builds the message of InvalidDataError: an opening line with the values' text, then one bullet
 * line for each failure.
 */
#include "infrastructure/database/schema/data_errors.h"

namespace {
std::string compose(const QString& valuesText, const std::vector<FieldFailure>& failures) {
    QString text = QStringLiteral("Sorry, ") + valuesText + QStringLiteral(" cannot be used for that because: \n");
    for (const FieldFailure& failure : failures)
        text += QStringLiteral("• ") + failure.field + QStringLiteral(": ") + failure.reason + u'\n';
    return text.toStdString();
}
}  // namespace

// The base class is initialised before the member, so compose() reads the failures before they are
// moved away.
InvalidDataError::InvalidDataError(const QString& valuesText, std::vector<FieldFailure> failures)
    : AppError(compose(valuesText, failures)), _failures(std::move(failures)) {}
