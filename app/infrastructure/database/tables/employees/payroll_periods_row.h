/*
 * Describes the payroll_periods columns once and builds the row type and its change set from that
 * list, with an insert() that starts a new period from its two required values.
 */
#pragma once
// Pay periods, open or closed, with the report snapshot and the delivery
// status of its report. status is stored by position.

#include "domain/enums/period_status.h"
#include "infrastructure/database/schema/row_types.h"

// The place of each value in PeriodStatus is what the database holds, so a value added in front of
// the others would change the meaning of rows already stored.
#define PAYROLL_PERIODS_COLUMNS(C)                                 \
    C(qint64, id, "id", autoIncrementKey())                        \
    C(Opt<QString>, name, "name", spec())                          \
    C(QDateTime, startDate, "start_date", spec())                  \
    C(Opt<QDateTime>, endDate, "end_date", spec())                 \
    C(PeriodStatus, status, "status", spec())                      \
    C(double, totalAmount, "total_amount", spec().defaultsTo(0.0)) \
    C(Opt<QString>, reportJson, "report_json", spec())             \
    C(Opt<QString>, emailStatus, "email_status", spec())           \
    C(Opt<QDateTime>, emailSentAt, "email_sent_at", spec())        \
    C(Opt<QString>, emailError, "email_error", spec())             \
    C(Opt<QString>, printStatus, "print_status", spec())           \
    C(Opt<QDateTime>, printedAt, "printed_at", spec())

// insert() asks only for the columns that are neither generated, optional nor defaulted. A caller
// that sets nothing more leaves totalAmount to its default of 0.0.
TOLVANO_ROW_TYPES(
    PayrollPeriod, PayrollPeriodsCompanion, PAYROLL_PERIODS_COLUMNS,
    static PayrollPeriodsCompanion insert(QDateTime startDate, PeriodStatus status) {
        PayrollPeriodsCompanion values;
        values.startDate = std::move(startDate);
        values.status = status;
        return values;
    })
