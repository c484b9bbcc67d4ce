#pragma once
// What the cash movement dialog holds and decides, apart from its widgets:
// the amount typed per payment method (in row order), the description, the
// personal-expense flag, which rows exceed what their method holds, and the
// save of every row with an amount as one set of movements.

#include "domain/models/cash_movement_model.h"
#include "domain/models/method_amounts.h"
#include "domain/models/payment_method_model.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <QObject>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct NewCashMovement;

class AddWithdrawController : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kExceeded = "El monto a retirar supera el disponible en ese método";

    AddWithdrawController(const RegisterScreenDeps& deps, qint64 closureId, QString type, QObject* parent = nullptr);

    bool isAdd() const { return _type == QLatin1String("add"); }
    qint64 closureId() const { return _closureId; }
    const QString& type() const { return _type; }

    // Every method but the credit ones, in the store's order; active or not.
    void loadPaymentMethods();
    const std::vector<PaymentMethodModel>& paymentMethods() const { return _methods; }

    // The row of `method` is made on its first text; its place stays.
    void setAmountText(const QString& method, const QString& text);
    QString amountText(const QString& method) const;
    const std::vector<std::pair<QString, QString>>& amountTexts() const { return _amounts; }
    void setDescription(const QString& text) { _description = text; }
    const QString& description() const { return _description; }

    void setPersonalExpense(bool value);
    bool isPersonalExpense() const { return _personalExpense; }

    // What each method holds for a withdrawal: the open closure's totals, or,
    // with shifts on, the current shift's breakdown (empty without a shift).
    MethodAmounts availableAmounts() const;
    // The methods a withdrawal offers, in the order of `available`: loaded
    // methods holding more than 0.01.
    std::vector<std::pair<QString, double>> withdrawRows(const MethodAmounts& available) const;

    // Marks the rows whose amount is above the largest amount, in both
    // modes, or, withdrawing, above what their method holds (equal passes,
    // one cent more does not).
    void validateWithdrawals(const MethodAmounts& available);
    bool isExceeded(const QString& method) const;
    bool hasError() const { return _errorMessage.has_value(); }
    const std::optional<QString>& errorMessage() const { return _errorMessage; }

    // The amounts add up above zero (texts that are no number count 0).
    bool hasValidAmount() const;

    // Whether a withdrawal hides what `method` holds: every method's, whatever
    // its name, while the settings restrict the view, for everyone but
    // "admin", until `unlock`.
    bool isHidden(const QString& method) const;
    bool isRestricted() const;
    void unlock();

    // The rows to store: every positive amount under the method of its own
    // name, signed by the mode. Throws when no method is loaded or a row's
    // method is gone.
    std::vector<NewCashMovement> movementsToSave(std::optional<qint64> workShiftId) const;
    // Stores them together; failures reach the caller and store nothing.
    void saveMovementsWithoutInvalidate();
    // The movements of the last save, in row order.
    const std::vector<CashMovementModel>& savedMovements() const { return _saved; }
    std::optional<CashMovementModel> lastSavedMovement() const;
    void invalidateClosure();

signals:
    void changed();

private:
    RegisterScreenDeps _deps;
    qint64 _closureId;
    QString _type;
    std::vector<std::pair<QString, QString>> _amounts;
    QString _description;
    bool _personalExpense = false;
    std::optional<QString> _errorMessage;
    std::vector<PaymentMethodModel> _methods;
    std::vector<QString> _exceeded;
    std::vector<CashMovementModel> _saved;
    bool _unlocked = false;
};
