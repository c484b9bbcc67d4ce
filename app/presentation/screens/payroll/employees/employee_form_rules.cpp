/*
 * Checks the text of the employee form and turns its values into the columns to write. salaryOf()
 * is the one test of a salary text, and salaryError() words its refusal. forCreate() and
 * forUpdate() share formColumns() and check nothing, so the errors have to be asked for first.
 */
#include "presentation/screens/payroll/employees/employee_form_rules.h"

#include "core/format/date_patterns.h"
#include "core/format/real_text.h"

#include <QRegularExpression>

namespace employee_form {

namespace {
std::optional<QString> optionalText(const QString& text) {
    // Blank input becomes no value rather than an empty string.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

EmployeeChanges formColumns(const Values& values) {
    EmployeeChanges companion;
    companion.name = values.name.trimmed();
    companion.identification = optionalText(values.identification);
    companion.phone = optionalText(values.phone);
    companion.email = optionalText(values.email);
    companion.position = optionalText(values.position);
    companion.baseSalary = values.baseSalary;
    companion.entryDate = values.entryDate;
    companion.exitDate = values.exitDate;
    return companion;
}
}  // namespace

std::optional<double> salaryOf(const QString& text) {
    if (text.isEmpty()) return 0.0;
    // Accepts "12", "12.", ".5" and blanks around them; refuses "1,5", "1e3" and text of blanks
    // only, while an empty text has already counted as 0.
    static const QRegularExpression plain(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    if (!plain.match(text).hasMatch()) return std::nullopt;
    return text.trimmed().toDouble();
}

std::optional<QString> salaryError(const QString& text) {
    if (salaryOf(text)) return std::nullopt;
    // "-5" gets the negative message and "abc" the general one.
    static const QRegularExpression negative(QStringLiteral("^\\s*-\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    return QString::fromUtf8(negative.match(text).hasMatch() ? kNegativeSalaryError : kSalaryError);
}

std::optional<QString> nameError(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("Requerido");
    // The trimmed length counts, as formColumns() trims the name too.
    if (trimmed.size() > kNameMaxLength) return QStringLiteral("Máximo %1 caracteres").arg(kNameMaxLength);
    return std::nullopt;
}

QString formatDate(const QDateTime& moment) { return moment.date().toString(DatePatterns::kDay); }

QString salaryText(double salary) { return realText(salary); }

EmployeeChanges forCreate(const Values& values, const QDateTime& now) {
    EmployeeChanges companion = formColumns(values);
    companion.isActive = true;
    companion.createdAt = now;
    return companion;
}

// Leaves isActive and createdAt unset, unlike forCreate().
EmployeeChanges forUpdate(qint64 id, const Values& values) {
    EmployeeChanges companion = formColumns(values);
    companion.id = id;
    return companion;
}

}  // namespace employee_form
