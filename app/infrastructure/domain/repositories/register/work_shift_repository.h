#pragma once
// Cashiers' work shifts: opening one per user and closure, closing it with
// its count, and what a shift should hold per payment method.

#include "core/state/watched_query.h"
#include "domain/models/method_amounts.h"
#include "domain/models/work_shift_detail_model.h"
#include "domain/models/work_shift_model.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class AppDatabase;
class Clock;
class WorkShiftsDao;

class WorkShiftRepository {
public:
    static constexpr const char* kAlreadyClosed = "El turno ya estaba cerrado.";
    static constexpr const char* kNotFound = "No se encontró el turno.";

    WorkShiftRepository(AppDatabase& database, WorkShiftsDao& dao, const Clock& clock);

    // Whether any shift is open on an open closure, again after every change
    // of the shifts or the closures.
    std::unique_ptr<WatchedQuery<bool>> watchAnyActiveShift();

    // The user's open shift on the closure, created when there is none.
    qint64 openShift(qint64 closureId, const QString& note, qint64 userId, double openingAmount);
    // Closes the shift and stores one count row per expected method, in one
    // transaction and only while the shift is still open: a closed shift
    // gets nothing and the call throws kAlreadyClosed.
    void closeShift(const MethodAmounts& counted, const MethodAmounts& expected, const QString& observations,
                    qint64 shiftId, double difference, double countedCash);
    // Ends the closure's shifts still open, without a count: the shift opened
    // with the register while shifts are off closes with the register.
    void endOpenShifts(qint64 closureId, const QDateTime& endTime);
    // Opening cash, sales and movements of the shift per method name, in
    // cents; "Efectivo" always present, other methods at 0 left out.
    MethodAmounts getShiftTotalsBreakdown(qint64 shiftId);

    std::optional<WorkShiftModel> getOpenShiftByUser(qint64 closureId, qint64 userId);
    // Newest start first.
    std::vector<WorkShiftModel> getShiftsByClosure(qint64 closureId);
    std::vector<WorkShiftDetailModel> getShiftDetails(qint64 shiftId);
    std::optional<WorkShiftModel> getShiftById(qint64 shiftId);

private:
    AppDatabase& _database;
    WorkShiftsDao& _dao;
    const Clock& _clock;
};
