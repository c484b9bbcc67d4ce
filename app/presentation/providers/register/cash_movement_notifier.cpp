/*
 * Stores cash movements and keeps what depends on them in step: rows go to the repository first,
 * then each is reported to the cloud, the closure's total is recomputed, and the movement list is
 * read again and published. Reads come in two forms: one drives the published state, the other
 * answers the caller and leaves the state alone. Failed saves and loads are published together
 * with the list the state still holds, if it has one.
 */
#include "presentation/providers/register/cash_movement_notifier.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/register/cash_movement_repository.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/cloud_report.h"
#include "presentation/providers/register/fiscal_closure_notifier.h"
#include "presentation/providers/register/register_providers.h"

#include <stdexcept>

using MovementList = std::vector<CashMovementModel>;

CashMovementNotifier::CashMovementNotifier(CashMovementRepository& repository, AppContext& context)
    : StateNotifier(AsyncValue<MovementList>::data({})), _repository(repository), _context(context) {}

CashMovementModel CashMovementNotifier::addMovement(qint64 closureId, const std::optional<QString>& description,
                                                    bool isPersonalExpense, qint64 methodId, double amount,
                                                    const QString& type, std::optional<qint64> workShiftId) {
    const std::vector<NewCashMovement> one{{description, isPersonalExpense, methodId, amount, type, workShiftId}};
    // A list of one goes through the batch path, so both share one order of steps; front() relies
    // on the repository returning a row for the one given.
    return addMovements(closureId, one).front();
}

std::vector<CashMovementModel> CashMovementNotifier::addMovements(qint64 closureId,
                                                                  const std::vector<NewCashMovement>& movements) {
    try {
        const std::optional<UserModel> user = _context.read(authProvider).state().user;
        // Thrown inside the try, so a missing user is published as an error just like a database
        // failure, and nothing has been stored yet.
        if (!user) throw std::runtime_error(kNoUser);
        const MovementList stored = _repository.addMovements(closureId, movements, user->id);
        for (const CashMovementModel& movement : stored) _report(movement, user->username);
        // Must follow the store, since the total is summed from rows read back. Neither this nor
        // the reload throws on a failed read, so rows already stored are still returned to the
        // caller.
        _context.read(fiscalClosureProvider).refreshCurrentClosureTotals(closureId);
        loadMovements(closureId);
        return stored;
    } catch (const std::exception& error) {
        _fail(exceptionMessage(error));
        throw;
    }
}

void CashMovementNotifier::_report(const CashMovementModel& stored, const QString& userName) {
    const auto businessId = cloudBusinessIdToReport(_context);
    if (!businessId) return;
    startCloudReport(_context, QStringLiteral("movimiento de caja #%1").arg(stored.id),
                     [id = *businessId, stored, userName](CloudSyncService& cloud) {
                         return cloud.syncCashMovement(id, stored.closureId, stored.id, stored.type, stored.amount,
                                                       stored.methodName, stored.description, userName,
                                                       stored.isPersonalExpense, stored.date);
                     });
}

void CashMovementNotifier::loadMovements(qint64 closureId) {
    publish(AsyncValue<MovementList>::loading());
    try {
        publish(AsyncValue<MovementList>::data(_repository.getMovementsByClosure(closureId)));
    } catch (const std::exception& error) {
        _fail(exceptionMessage(error));
    }
}

MovementList CashMovementNotifier::getMovementsByClosure(qint64 closureId) {
    return readMovementsByClosure(closureId).value_or(MovementList{});
}

std::optional<MovementList> CashMovementNotifier::readMovementsByClosure(qint64 closureId) {
    try {
        return _repository.getMovementsByClosure(closureId);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void CashMovementNotifier::setPersonalExpense(const CashMovementModel& movement, bool isPersonalExpense) {
    // The write comes first and is not caught: if it throws, nothing is reported and the list is
    // not reloaded.
    _repository.setPersonalExpense(movement.id, isPersonalExpense);
    if (const auto businessId = cloudBusinessIdToReport(_context))
        startCloudReport(_context, QStringLiteral("gasto personal del movimiento #%1").arg(movement.id),
                         [id = *businessId, movement, isPersonalExpense](CloudSyncService& cloud) {
                             return cloud.syncPersonalExpenseFlag(id, movement.closureId, movement.id,
                                                                  isPersonalExpense);
                         });
    // Reloads the list of the movement's own closure, whichever one was loaded before.
    loadMovements(movement.closureId);
}

void CashMovementNotifier::_fail(const QString& message) {
    // The pointer may be null; the list is copied into the new state before publish replaces the
    // state it looks into.
    const MovementList* last = state().value();
    publish(AsyncValue<MovementList>::error(message, last ? std::optional(*last) : std::nullopt));
}
