#pragma once
// Prints the voucher of one cash movement on the cash-report printer: on the
// built-in receipt printer when the closing settings name "Sunmi" and it
// answers, otherwise as a roll PDF through printSmart. It has no screen, so
// it tells nobody: every failure is a debug line only.

#include "domain/models/cash_movement_model.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <qcoro/qcorotask.h>

class AppDatabase;

class MovementPrinterHelper {
public:
    // Never throws and never shows a message. The stored movement is untouched.
    static QCoro::Task<void> printMovement(AppDatabase& database, CashMovementModel movement,
                                           PrintOutputs outputs = PrintOutputs::ofRun());
};
