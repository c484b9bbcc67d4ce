/*
 * Connects the cash screens' printer interface to the movement print helper. Each print looks up
 * the repositories and outputs in the app context, passes them on with the movement, and waits for
 * the helper to finish.
 */
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_printer.h"

#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_printer_helper.h"

namespace {

class RunMovementVoucherPrinter final : public MovementVoucherPrinter {
public:
    // Keeps a reference, so the context must outlive this printer.
    explicit RunMovementVoucherPrinter(AppContext& providers) : _providers(providers) {}

    QCoro::Task<void> printMovement(CashMovementModel movement) override {
        // Looked up at each print instead of in the constructor, so creating the printer does not
        // touch the repositories.
        ClosingSettingsRepository& settings = _providers.read(closingSettingsRepositoryProvider);
        UserRepository& users = _providers.read(userRepositoryProvider);
        QCoro::Task<void> printed = MovementPrinterHelper::printMovement(
            MovementVoucherSources::of(settings, users), std::move(movement), PrintOutputs::of(_providers));
        co_await std::move(printed);
    }

private:
    AppContext& _providers;
};

}  // namespace

const Provider<MovementVoucherPrinter> movementVoucherPrinterProvider{
    "movementVoucherPrinterProvider", [](AppContext& providers) -> std::shared_ptr<MovementVoucherPrinter> {
        return std::make_shared<RunMovementVoucherPrinter>(providers);
    }};
