#pragma once
// Cash movements with the names of their payment methods.

#include "domain/models/cash_movement_model.h"

#include <QString>
#include <optional>
#include <vector>

class AppDatabase;
class CashMovementDao;
struct CashMovement;

// One movement of a save that stores several together.
struct NewCashMovement {
    std::optional<QString> description{};
    bool isPersonalExpense = false;
    qint64 methodId = 0;
    double amount = 0.0;  // signed as stored
    QString type{};
    std::optional<qint64> workShiftId{};
};

class CashMovementRepository {
public:
    static constexpr const char* kUnknownMethod = "Método de pago no encontrado.";

    CashMovementRepository(AppDatabase& database, CashMovementDao& dao) : _database(database), _dao(dao) {}

    // Stores the amount as given (withdrawals come negative) and stamps the
    // user's open shift on the closure when no shift is given. A method id
    // that no payment method has is refused with kUnknownMethod, before
    // anything is stored.
    CashMovementModel addMovement(qint64 closureId, const std::optional<QString>& description, bool isPersonalExpense,
                                  qint64 methodId, const QString& type, double amount, qint64 userId,
                                  std::optional<qint64> workShiftId = std::nullopt);
    // Every row as `addMovement` stores it, in one transaction: one refused
    // or failing row stores none of them.
    std::vector<CashMovementModel> addMovements(qint64 closureId, const std::vector<NewCashMovement>& movements,
                                                qint64 userId);
    // Newest first. A row without a method is "Desconocido"; one whose method
    // is gone takes the first method's name.
    std::vector<CashMovementModel> getMovementsByClosure(qint64 closureId);
    void setPersonalExpense(qint64 movementId, bool isPersonalExpense);

    static CashMovementModel modelOf(const CashMovement& row, QString methodName);

private:
    AppDatabase& _database;
    CashMovementDao& _dao;
};
