#pragma once
// The rows of the register's movement list, built from the open closure (or
// the user's shift in shift mode), its sales and its cash movements, newest
// first; the filter of the list dialog; and what each row looks like.

#include "domain/models/cash_movement_model.h"
#include "domain/models/fiscal_closure_model.h"
#include "domain/models/invoice_model.h"
#include "domain/models/work_shift_model.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

struct ClosureMovementRow {
    QString type{};  // "apertura", "venta", "ingreso" or "retiro"
    QDateTime date{};
    double amount = 0.0;  // as listed: a movement's size, without its sign
    // The rest only for "ingreso" and "retiro".
    std::optional<QString> description{};
    qint64 closureId = 0;
    QString methodName{};
    qint64 id = 0;
    bool personalExpense = false;
    // The stored movement, so that its reprint is the first voucher again.
    std::optional<CashMovementModel> movement{};

    bool isMovement() const { return type == QLatin1String("ingreso") || type == QLatin1String("retiro"); }
    bool operator==(const ClosureMovementRow&) const = default;
};

struct ClosureMovementInputs {
    std::optional<FiscalClosureModel> openClosure{};
    bool shiftsEnabled = false;
    std::optional<WorkShiftModel> currentShift{};
    // None while loading or failing: their rows are left out.
    const std::vector<InvoiceModel>* invoices = nullptr;
    const std::vector<CashMovementModel>* movements = nullptr;

    bool isShiftMode() const { return shiftsEnabled && currentShift.has_value(); }
};

std::vector<ClosureMovementRow> buildClosureMovementRows(const ClosureMovementInputs& inputs);

// "Todos", "Ventas", "Ingresos" (with the opening) or "Retiros"; rows keep
// their order.
std::vector<ClosureMovementRow> filterClosureMovementRows(const std::vector<ClosureMovementRow>& rows,
                                                          const QString& filter);

// The movement a reprint hands to the voucher printer: the stored one, with
// its cashier, shift, signed amount and the personal-expense flag as listed.
CashMovementModel reprintMovementOf(const ClosureMovementRow& row);

enum class MovementItemVariant { panel, dialog };
enum class MovementTone { primary, success, error, muted };

struct MovementItemLook {
    QString title{};
    QString icon{};  // Material name
    MovementTone iconTone = MovementTone::muted;
    MovementTone amountTone = MovementTone::success;
    QString amountText{};
};

// `symbol`: the currency's, in front of the amount.
MovementItemLook movementItemLook(const ClosureMovementRow& row, MovementItemVariant variant, const QString& symbol);

// "dd/MM/yyyy - hh:mm a", the date line of the register's lists.
QString closureMovementDateText(const QDateTime& moment);
