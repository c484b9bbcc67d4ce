#pragma once
// The employee form's rules apart from its widgets: reading the salary text,
// the name's limits, the shown date and the change set a save stores.

#include "domain/models/employee_changes.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace employee_form {

inline constexpr int kNameMaxLength = 100;
inline constexpr const char* kSalaryError = "Ingrese un número válido (ej. 350000.50)";
inline constexpr const char* kNegativeSalaryError = "El salario debe ser cero o mayor";

// An empty text is 0; otherwise only a plain decimal number ("350000",
// "350000.50") is read: none for "350,000", "abc" or "-5".
std::optional<double> salaryOf(const QString& text);
// What the salary field says under it: none when `salaryOf` reads it, the
// rule of zero or more for a negative number ("-5000"), else kSalaryError.
std::optional<QString> salaryError(const QString& text);
// "Requerido" for a name blank after trimming, "Máximo 100 caracteres" for
// a longer one; none when the table takes it.
std::optional<QString> nameError(const QString& text);
// dd/MM/yyyy: the fifth of March 2025 gives 05/03/2025.
QString formatDate(const QDateTime& moment);
// The salary as the field shows it: 350000.0, 350000.5.
QString salaryText(double salary);

struct Values {
    QString name{};
    QString identification{};
    QString phone{};
    QString email{};
    QString position{};
    double baseSalary = 0;
    QDateTime entryDate{};
    std::optional<QDateTime> exitDate{};
};

// A new employee: the trimmed texts (blank optional ones as none), active,
// created `now`.
EmployeeChanges forCreate(const Values& values, const QDateTime& now);
// The eight form columns of employee `id`; activity and creation stay as stored.
EmployeeChanges forUpdate(qint64 id, const Values& values);

}  // namespace employee_form
