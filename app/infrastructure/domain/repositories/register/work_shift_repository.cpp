/*
 * Opens, watches and closes work shifts, and works out what a shift should hold per payment
 * method. Opening reuses the user's open shift if there is one. getShiftTotalsBreakdown gives
 * amounts by method name, and closeShift takes its expected amounts in that same form, storing a
 * row for each together with the shift's end. Opening and closing times come from the clock, while
 * endOpenShifts uses the time its caller passes.
 */
#include "infrastructure/domain/repositories/register/work_shift_repository.h"

#include "core/clock.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/cash_movement_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/daos/work_shifts_dao.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <QDebug>
#include <stdexcept>
#include <unordered_map>
#include <variant>

namespace {
const QString kCash = QStringLiteral("Efectivo");
const QString kUnknown = QStringLiteral("Desconocido");

// Both statuses have to be open: an open shift on a closed closure does not count.
bool anyActiveShiftOn(SqliteConnection& connection) {
    // EXISTS yields exactly one row holding the integer 0 or 1, even on empty tables, so reading
    // it as qint64 holds.
    return std::get<qint64>(
               connection
                   .queryValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM work_shifts s JOIN fiscal_closures c "
                                              "ON c.id = s.fiscal_closure_id WHERE s.status = 'open' AND "
                                              "c.status = 'open')"))
                   .storage()) != 0;
}
}  // namespace

WorkShiftRepository::WorkShiftRepository(AppDatabase& database, WorkShiftsDao& dao, const Clock& clock)
    : _database(database), _dao(dao), _clock(clock) {}

// The set names the two tables the query joins; a table added to the query belongs here too, or
// its changes go unnoticed. The lambda keeps a reference to the connection, so the watched query
// must not outlive the database.
std::unique_ptr<WatchedQuery<bool>> WorkShiftRepository::watchAnyActiveShift() {
    SqliteConnection& connection = _database.connection();
    return std::make_unique<WatchedQuery<bool>>(
        connection.bus(), TableSet{QStringLiteral("work_shifts"), QStringLiteral("fiscal_closures")},
        [&connection] { return anyActiveShiftOn(connection); });
}

qint64 WorkShiftRepository::openShift(qint64 closureId, const QString& note, qint64 userId, double openingAmount) {
    // An existing shift comes back unchanged: the note and opening amount of this call are
    // dropped.
    if (const auto open = _dao.getOpenShiftByUser(closureId, userId)) {
        LogSink::debug(QStringLiteral("⚠️ El usuario %1 ya tiene el turno %2 abierto. Retornando existente.")
                           .arg(userId)
                           .arg(open->id));
        return open->id;
    }
    const qint64 id = _dao.createShift(closureId, note, _clock.now(), userId, openingAmount);
    LogSink::debug(
        QStringLiteral("✅ Nuevo turno #%1 abierto para Usuario %2 (Cierre %3)").arg(id).arg(userId).arg(closureId));
    return id;
}

void WorkShiftRepository::closeShift(const MethodAmounts& counted, const MethodAmounts& expected,
                                     const QString& observations, qint64 shiftId, double difference,
                                     double countedCash) {
    const QDateTime now = _clock.now();
    std::vector<WorkShiftDetailsCompanion> rows;
    // The expected amounts decide the rows: a method found only in the counted amounts gets none.
    for (const auto& [method, expectedAmount] : expected) {
        WorkShiftDetailsCompanion row = WorkShiftDetailsCompanion::insert(shiftId, method);
        const double countedAmount = counted.value(method);
        row.expectedAmount = expectedAmount;
        row.countedAmount = countedAmount;
        // Negative means short: 95.50 counted against 100.00 expected gives -4.50. Rounding
        // removes the binary residue of the subtraction.
        row.difference = Money::roundToCents(countedAmount - expectedAmount);
        row.createdAt = now;
        rows.push_back(std::move(row));
    }
    // Re-read inside the transaction: two closings of one shift (two screens,
    // a double click) must not both write their count.
    _database.connection().transaction([&] {
        const auto shift = _dao.getShiftById(shiftId);
        // Both refusals come before the first write and leave the lambda as exceptions, so the
        // caller learns why nothing was stored.
        if (!shift) throw std::runtime_error(kNotFound);
        if (shift->status != QStringLiteral("open")) throw std::runtime_error(kAlreadyClosed);
        // The difference and the counted cash are stored as passed, not derived from the rows
        // built above. Empty observations become null.
        _dao.closeShift(shiftId, now, observations.isEmpty() ? std::nullopt : std::optional<QString>(observations),
                        difference, countedCash);
        _dao.insertShiftDetails(rows);
    });
    LogSink::debug(
        QStringLiteral("🔒 Turno #%1 cerrado correctamente con %2 detalles de arqueo.").arg(shiftId).arg(rows.size()));
}

void WorkShiftRepository::endOpenShifts(qint64 closureId, const QDateTime& endTime) {
    _dao.endOpenShifts(closureId, endTime);
}

MethodAmounts WorkShiftRepository::getShiftTotalsBreakdown(qint64 shiftId) {
    LogSink::debug(QStringLiteral("🔵 [WorkShiftRepo] Calculando totales para Turno ID: %1").arg(shiftId));
    const std::vector<PaymentMethodModel> methods = _database.paymentMethodDao().getAllMethods();
    std::unordered_map<qint64, QString> names;
    MethodAmounts totals;
    for (const PaymentMethodModel& method : methods) {
        names.emplace(method.id, method.name);
        totals.set(method.name, 0.0);
    }
    // Cash gets its entry even when no payment method has that name, as the opening amount and the
    // result rely on it.
    totals.set(kCash, 0.0);
    // Sums are kept by name, so payments whose method is no longer listed gather under
    // "Desconocido" instead of being lost.
    const auto nameOf = [&](qint64 methodId) {
        const auto found = names.find(methodId);
        return found == names.end() ? kUnknown : found->second;
    };

    // Opening cash counts as cash held: 50.00 at opening, 30.00 of cash sales and a withdrawal
    // stored as -20.00 make 60.00. An unknown shift id adds no opening amount.
    if (const auto shift = _dao.getShiftById(shiftId)) totals.add(kCash, shift->openingAmount);
    for (const PaymentModel& payment : _database.paymentDao().getPaymentsByWorkShift(shiftId))
        totals.add(nameOf(payment.methodId), payment.amount);
    for (const CashMovement& movement : _database.cashMovementDao().getByWorkShift(shiftId))
        totals.add(movement.methodId ? nameOf(*movement.methodId) : kUnknown, movement.amount);

    MethodAmounts result;
    // Amounts are rounded once, after summing, so rounding errors do not pile up per payment. A
    // method whose sales and withdrawals cancel out is dropped, but cash stays.
    for (const auto& [name, amount] : totals)
        if (name == kCash || !Money::isZero(amount)) result.set(name, Money::roundToCents(amount));
    LogSink::debug(QStringLiteral("   ✅ Totales FINALES a mostrar: ") + result.toText());
    return result;
}

std::optional<WorkShiftModel> WorkShiftRepository::getOpenShiftByUser(qint64 closureId, qint64 userId) {
    return _dao.getOpenShiftByUser(closureId, userId);
}

std::vector<WorkShiftModel> WorkShiftRepository::getShiftsByClosure(qint64 closureId) {
    return _dao.getAllShiftsByClosure(closureId);
}

std::vector<WorkShiftDetailModel> WorkShiftRepository::getShiftDetails(qint64 shiftId) {
    return _dao.getDetailsByShiftId(shiftId);
}

std::optional<WorkShiftModel> WorkShiftRepository::getShiftById(qint64 shiftId) { return _dao.getShiftById(shiftId); }
