#pragma once
// Cashiers' work shifts inside a fiscal closure and their counts at closing.

#include "domain/models/work_shift_detail_model.h"
#include "domain/models/work_shift_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/workshifts/work_shift_details_row.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class WorkShiftsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // The id of the user's open shift in the closure, opening one when there
    // is none; the look-up and the insert run in one transaction.
    qint64 createShift(qint64 fiscalClosureId, const std::optional<QString>& observations, const QDateTime& startTime,
                       qint64 userId, double openingAmount);
    // The user's open shift in the closure. Should there be several, the
    // newest is taken and the others are reported in the log.
    std::optional<WorkShiftModel> getOpenShiftByUser(qint64 fiscalClosureId, qint64 userId);
    std::optional<WorkShiftModel> getShiftById(qint64 shiftId);
    // The most recently opened first.
    std::vector<WorkShiftModel> getAllShiftsByClosure(qint64 fiscalClosureId);
    // Writes the closing values and "closed" whatever the current status;
    // true when a row was changed.
    bool closeShift(qint64 shiftId, const QDateTime& endTime, const std::optional<QString>& observations,
                    double difference, double countedCash);

    // Ends the closure's open shifts at `endTime` without a count, keeping
    // their notes; the number of shifts ended.
    int endOpenShifts(qint64 fiscalClosureId, const QDateTime& endTime);

    // All rows or none; an empty list does nothing.
    void insertShiftDetails(const std::vector<WorkShiftDetailsCompanion>& details);
    std::vector<WorkShiftDetailModel> getDetailsByShiftId(qint64 shiftId);
};
