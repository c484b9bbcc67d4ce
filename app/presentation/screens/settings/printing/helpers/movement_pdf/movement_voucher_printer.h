#pragma once
// Where the cash screens send a movement's voucher. The run's printer goes
// through MovementPrinterHelper::printMovement with the run's services;
// tests put a recording one in its place.

#include "core/providers/app_context.h"
#include "domain/models/cash_movement_model.h"

#include <qcoro/qcorotask.h>

class MovementVoucherPrinter {
public:
    virtual ~MovementVoucherPrinter() = default;
    // Never throws.
    virtual QCoro::Task<void> printMovement(CashMovementModel movement) = 0;
};

extern const Provider<MovementVoucherPrinter> movementVoucherPrinterProvider;
