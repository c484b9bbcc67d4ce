#pragma once
// The cash movements of the closure last loaded, and the writes that add a
// movement or change its personal-expense flag.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/cash_movement_model.h"

#include <QString>
#include <optional>
#include <vector>

class AppContext;
class CashMovementRepository;
struct NewCashMovement;

class CashMovementNotifier final : public StateNotifier<AsyncValue<std::vector<CashMovementModel>>> {
public:
    static constexpr const char* kNoUser = "Usuario no autenticado — userId null";

    CashMovementNotifier(CashMovementRepository& repository, AppContext& context);

    // Stores the movement for the logged-in user (withdrawals come with a
    // negative amount), reports it to the cloud, stores the closure's new
    // cash total and reloads the list. A failure is published and thrown.
    CashMovementModel addMovement(qint64 closureId, const std::optional<QString>& description, bool isPersonalExpense,
                                  qint64 methodId, double amount, const QString& type,
                                  std::optional<qint64> workShiftId = std::nullopt);
    // The rows of one save, stored together for the logged-in user: one
    // failing row stores none. After the commit each row is reported as
    // `addMovement` reports it, and the totals and the list are refreshed
    // once. A failure is published and thrown.
    std::vector<CashMovementModel> addMovements(qint64 closureId, const std::vector<NewCashMovement>& movements);
    // Publishes loading, then the list or the error.
    void loadMovements(qint64 closureId);
    // Empty when they cannot be read; the state is not touched.
    std::vector<CashMovementModel> getMovementsByClosure(qint64 closureId);
    // The same, telling a failed read (none) from a closure without movements.
    std::optional<std::vector<CashMovementModel>> readMovementsByClosure(qint64 closureId);
    // Failures reach the caller.
    void setPersonalExpense(const CashMovementModel& movement, bool isPersonalExpense);

private:
    void _report(const CashMovementModel& stored, const QString& userName);
    void _fail(const QString& message);

    CashMovementRepository& _repository;
    AppContext& _context;
};
