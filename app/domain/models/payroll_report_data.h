#pragma once
// The payroll report of one period, live or read from the snapshot stored in
// payroll_periods.report_json at closing.
//
// Employee entries are maps with "name", "position", "baseSalary",
// "netImpactRaw", "finalPay", "movements" and "employeeId" (absent in
// snapshots of older files); movement entries are maps with "date"
// (QDateTime), "type", "note", "auth" (texts or null), "amount" (real) and
// "isNegative" (bool).

#include "core/app_error.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>

class PayrollSnapshotError : public AppError {
public:
    using AppError::AppError;
};

struct PayrollReportData {
    qint64 periodId = 0;
    QDateTime startDate{};
    QDateTime endDate{};
    QVariantList employees{};
    double totalPayroll = 0;
    QString businessName{};
    QString address{};
    QString phone{};

    // The snapshot, keys in their fixed order; "v" is 1.
    nlohmann::ordered_json toJson() const;
    // Tolerant of what older files and later versions wrote; throws
    // PayrollSnapshotError when a required key is missing or of the wrong kind.
    static PayrollReportData fromJson(const nlohmann::ordered_json& snapshot);
    // The stored text: compact, non-ASCII letters as they are.
    QString toSnapshotText() const;
    // Decodes and reads a stored text; throws PayrollSnapshotError.
    static PayrollReportData fromSnapshotText(const QString& text);
};

// "2026-12-15T18:30:05.250": local time, milliseconds, no zone.
QString payrollIsoDate(const QDateTime& moment);
// Reads that form (up to nine fraction digits, also none); invalid on failure.
QDateTime parsePayrollIsoDate(const QString& text);
