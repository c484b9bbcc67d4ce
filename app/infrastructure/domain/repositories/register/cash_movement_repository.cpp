/*
 * Stores cash movements and lists them with the name of their payment method, which the rows hold
 * only as an id. Adding resolves the method and the work shift before the insert; adding several
 * repeats that for each inside one transaction. Listing loads the methods once and matches every
 * row against them.
 */
#include "infrastructure/domain/repositories/register/cash_movement_repository.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/cash_movement_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/daos/work_shifts_dao.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <algorithm>
#include <stdexcept>

// The caller supplies the method name, since the row has none; no database access happens here.
CashMovementModel CashMovementRepository::modelOf(const CashMovement& row, QString methodName) {
    CashMovementModel model;
    model.id = row.id;
    model.closureId = row.closureId;
    model.methodId = row.methodId;
    model.methodName = std::move(methodName);
    model.amount = row.amount;
    model.type = row.type;
    model.description = row.description;
    model.userId = row.userId;
    model.date = row.createdAt;
    model.workShiftId = row.workShiftId;
    model.isPersonalExpense = row.isPersonalExpense;
    return model;
}

CashMovementModel CashMovementRepository::addMovement(qint64 closureId, const std::optional<QString>& description,
                                                      bool isPersonalExpense, qint64 methodId, const QString& type,
                                                      double amount, qint64 userId, std::optional<qint64> workShiftId) {
    const std::vector<PaymentMethodModel> methods = _database.paymentMethodDao().getAllMethods();
    const auto method = std::find_if(methods.begin(), methods.end(),
                                     [&](const PaymentMethodModel& candidate) { return candidate.id == methodId; });
    // Thrown before the insert, so an unknown method leaves no row behind.
    if (method == methods.end()) throw std::runtime_error(kUnknownMethod);
    // A shift given by the caller wins. Otherwise the user's open shift in this closure is used,
    // and without one the movement is stored with no shift.
    if (!workShiftId)
        if (const auto shift = _database.workShiftsDao().getOpenShiftByUser(closureId, userId)) workShiftId = shift->id;
    const CashMovement stored =
        _dao.insertMovement(closureId, description, isPersonalExpense, methodId, type, amount, userId, workShiftId);
    CashMovementModel model = modelOf(stored, method->name);
    if (!model.methodId) model.methodId = methodId;
    return model;
}

std::vector<CashMovementModel> CashMovementRepository::addMovements(qint64 closureId,
                                                                    const std::vector<NewCashMovement>& movements,
                                                                    qint64 userId) {
    // An exception from any movement, such as an unknown method in the third of five, leaves the
    // transaction and takes the earlier ones with it.
    return _database.connection().transaction([&] {
        std::vector<CashMovementModel> stored;
        stored.reserve(movements.size());
        for (const NewCashMovement& m : movements)
            stored.push_back(addMovement(closureId, m.description, m.isPersonalExpense, m.methodId, m.type, m.amount,
                                         userId, m.workShiftId));
        return stored;
    });
}

std::vector<CashMovementModel> CashMovementRepository::getMovementsByClosure(qint64 closureId) {
    const std::vector<CashMovement> rows = _dao.getByClosure(closureId);
    const std::vector<PaymentMethodModel> methods = _database.paymentMethodDao().getAllMethods();
    const QString unknown = QStringLiteral("Desconocido");
    std::vector<CashMovementModel> movements;
    movements.reserve(rows.size());
    for (const CashMovement& row : rows) {
        QString name = unknown;
        // A row without a method is shown as "Desconocido". An id that matches no method takes the
        // first method's name, or "Desconocido" if there are no methods; the model still carries
        // the row's own id.
        if (row.methodId) {
            const auto method = std::find_if(methods.begin(), methods.end(),
                                             [&](const PaymentMethodModel& m) { return m.id == *row.methodId; });
            if (method != methods.end())
                name = method->name;
            else if (!methods.empty())
                name = methods.front().name;
        }
        movements.push_back(modelOf(row, name));
    }
    return movements;
}

void CashMovementRepository::setPersonalExpense(qint64 movementId, bool isPersonalExpense) {
    _dao.setPersonalExpense(movementId, isPersonalExpense);
}
