#pragma once
// What a save writes of an employee: a given field is written (an optional
// one may be given as none, which clears it), an absent one stays as stored.

#include <QDateTime>
#include <QString>
#include <optional>

struct EmployeeChanges {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<std::optional<QString>> identification;
    std::optional<std::optional<QString>> phone;
    std::optional<std::optional<QString>> email;
    std::optional<std::optional<QString>> position;
    std::optional<double> baseSalary;
    std::optional<std::optional<QDateTime>> entryDate;
    std::optional<std::optional<QDateTime>> exitDate;
    std::optional<bool> isActive;
    std::optional<QDateTime> createdAt;

    bool operator==(const EmployeeChanges&) const = default;
};
