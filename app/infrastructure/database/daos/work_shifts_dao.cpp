/*
 * Opens, finds and closes the work shifts of a fiscal closure and stores the counted amounts of
 * each. A shift starts as "open" through createShift, which first asks getOpenShiftByUser for one
 * to reuse, and becomes "closed" either singly with its count or together with the closure's other
 * open shifts. Rows are turned into domain models by the toModel overloads before they leave.
 */
#include "infrastructure/database/daos/work_shifts_dao.h"

#include "core/log_sink.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/tables/workshifts/work_shifts_table.h"

namespace {
// endOpenShifts spells this same word inside its SQL, so the two must change together.
const QString kOpen = QStringLiteral("open");

WorkShiftModel toModel(const WorkShift& row) {
    WorkShiftModel model;
    model.id = row.id;
    model.fiscalClosureId = row.fiscalClosureId;
    model.userId = row.userId;
    model.startTime = row.startTime;
    model.endTime = row.endTime;
    model.openingAmount = row.openingAmount;
    // A null difference reads as 0.0, so the model cannot tell a missing difference from an exact
    // count.
    model.difference = row.difference.value_or(0.0);
    model.status = row.status;
    model.observations = row.observations;
    return model;
}

WorkShiftDetailModel toModel(const WorkShiftDetail& row) {
    return {row.id, row.workShiftId, row.paymentMethod, row.expectedAmount, row.countedAmount, row.difference};
}

template <class Row>
auto toModels(const std::vector<Row>& rows) {
    // The row type picks the toModel overload and so the element type. The call inside decltype is
    // never evaluated, so an empty list is fine.
    std::vector<decltype(toModel(rows.front()))> models;
    models.reserve(rows.size());
    for (const Row& row : rows) models.push_back(toModel(row));
    return models;
}
}  // namespace

qint64 WorkShiftsDao::createShift(qint64 fiscalClosureId, const std::optional<QString>& observations,
                                  const QDateTime& startTime, qint64 userId, double openingAmount) {
    return database().connection().transaction([&]() -> qint64 {
        // A shift that is already open is returned as it stands: the start time, notes and opening
        // amount passed in are not used.
        if (const auto open = getOpenShiftByUser(fiscalClosureId, userId)) return open->id;
        WorkShiftsCompanion values = WorkShiftsCompanion::insert(fiscalClosureId, userId, startTime);
        values.openingAmount = openingAmount;
        values.observations = observations;
        values.status = kOpen;
        values.reportedCash = 0.0;
        values.difference = 0.0;
        return database().workShifts().insert(values);
    });
}

std::optional<WorkShiftModel> WorkShiftsDao::getOpenShiftByUser(qint64 fiscalClosureId, qint64 userId) {
    // The id breaks ties between equal start times, so the first row is a definite newest one.
    const std::vector<WorkShift> open =
        database().workShifts().select(QStringLiteral("WHERE fiscal_closure_id = ? AND user_id = ? AND "
                                                      "status = ? ORDER BY start_time DESC, id DESC"),
                                       {fiscalClosureId, userId, kOpen});
    if (open.empty()) return std::nullopt;
    if (open.size() > 1) {
        // Written by an older version; taking the newest keeps the user working.
        QStringList ids;
        // With shifts 4 and 9 open and 9 started later, the log lists "9, 4" and names 9 as the
        // one used.
        for (const WorkShift& row : open) ids << QString::number(row.id);
        LogSink::log(QStringLiteral("⚠️ El usuario %1 tiene %2 turnos abiertos en el cierre %3 (%4); "
                                    "se usa el turno %5.")
                         .arg(userId)
                         .arg(open.size())
                         .arg(fiscalClosureId)
                         .arg(ids.join(QStringLiteral(", ")))
                         .arg(open.front().id));
    }
    return toModel(open.front());
}

std::optional<WorkShiftModel> WorkShiftsDao::getShiftById(qint64 shiftId) {
    const auto row = database().workShifts().selectSingle(QStringLiteral("WHERE id = ?"), {shiftId});
    if (!row) return std::nullopt;
    return toModel(*row);
}

std::vector<WorkShiftModel> WorkShiftsDao::getAllShiftsByClosure(qint64 fiscalClosureId) {
    return toModels(database().workShifts().select(
        QStringLiteral("WHERE fiscal_closure_id = ? ORDER BY start_time DESC"), {fiscalClosureId}));
}

bool WorkShiftsDao::closeShift(qint64 shiftId, const QDateTime& endTime, const std::optional<QString>& observations,
                               double difference, double countedCash) {
    WorkShiftsCompanion values;
    values.endTime = endTime;
    values.reportedCash = countedCash;
    values.difference = difference;
    values.observations = observations;
    values.status = QStringLiteral("closed");
    // False means that no shift has this id; closing a closed shift again overwrites its values
    // and still gives true.
    return database().workShifts().update(values, QStringLiteral("id = ?"), {shiftId}) > 0;
}

int WorkShiftsDao::endOpenShifts(qint64 fiscalClosureId, const QDateTime& endTime) {
    // Only the end time and status are set. Reported cash and difference keep what is stored,
    // which is 0.0 for a shift opened by createShift and not counted since.
    WorkShiftsCompanion values;
    values.endTime = endTime;
    values.status = QStringLiteral("closed");
    return database().workShifts().update(values, QStringLiteral("fiscal_closure_id = ? AND status = 'open'"),
                                          {fiscalClosureId});
}

void WorkShiftsDao::insertShiftDetails(const std::vector<WorkShiftDetailsCompanion>& details) {
    if (details.empty()) return;
    database().workShiftDetails().insertAll(details);
}

std::vector<WorkShiftDetailModel> WorkShiftsDao::getDetailsByShiftId(qint64 shiftId) {
    // No order is asked for, so callers should not rely on the sequence of the details.
    return toModels(database().workShiftDetails().select(QStringLiteral("WHERE work_shift_id = ?"), {shiftId}));
}
