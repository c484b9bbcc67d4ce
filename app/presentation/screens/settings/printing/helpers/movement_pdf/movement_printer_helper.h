#pragma once
// Prints the voucher of one cash movement on the cash-report printer: on the
// built-in receipt printer when the closing settings name "Sunmi" and it
// answers, otherwise as a roll PDF through printSmart. It has no screen, so
// it tells nobody: every failure is a debug line only.

#include "domain/models/cash_movement_model.h"
#include "domain/models/closing_preview_model.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

class ClosingSettingsRepository;
class UserRepository;

// What a voucher reads as it prints.
struct MovementVoucherSources {
    // The closing settings as stored now.
    std::function<ClosingPreviewModel()> settings;
    // The user's name; none for a user that is gone.
    std::function<std::optional<QString>(qint64 userId)> userName;

    // The closing settings and the users these repositories hold.
    static MovementVoucherSources of(ClosingSettingsRepository& settings, UserRepository& users);
};

class MovementPrinterHelper {
public:
    // Never throws and never shows a message. The stored movement is untouched.
    static QCoro::Task<void> printMovement(MovementVoucherSources sources, CashMovementModel movement,
                                           PrintOutputs outputs = PrintOutputs::ofRun());
};
