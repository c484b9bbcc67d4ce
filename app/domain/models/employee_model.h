/*
 * Holds one employee's record as plain data; the optional fields tell an absent value from an
 * empty text.
 */
#pragma once
// Someone paid through the payroll (not a user account).

#include <QDateTime>
#include <QString>
#include <optional>

struct EmployeeModel {
    qint64 id = 0;
    QString name;
    std::optional<QString> identification;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> position;
    double baseSalary = 0.0;
    std::optional<QDateTime> entryDate;
    std::optional<QDateTime> exitDate;
    bool isActive = true;
    QDateTime createdAt;

    // Compares every field, so records that differ only in id are unequal.
    bool operator==(const EmployeeModel&) const = default;
};
