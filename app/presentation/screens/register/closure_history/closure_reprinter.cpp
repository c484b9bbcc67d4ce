/*
 * Provides the reprinter that hands a closure to ClosureReprintService with dependencies drawn
 * from the app's providers. The print outcome is awaited and then dropped, so the caller learns
 * only that the attempt has ended.
 */
#include "presentation/screens/register/closure_history/closure_reprinter.h"

#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"

namespace {

class RunClosureReprinter final : public ClosureReprinter {
public:
    explicit RunClosureReprinter(AppContext& providers) : _providers(providers) {}

    QCoro::Task<void> reprint(qint64 closureId, const QWidget* context) override {
        QCoro::Task<std::optional<ClosingPrintOutcome>> printed =
            ClosureReprintService::reprint(closureId, context, closureReprintDeps(_providers));
        co_await std::move(printed);
    }

private:
    // Held by reference, so the context must outlive this object.
    AppContext& _providers;
};

}  // namespace

const Provider<ClosureReprinter> closureReprinterProvider{
    "closureReprinterProvider", [](AppContext& providers) -> std::shared_ptr<ClosureReprinter> {
        return std::make_shared<RunClosureReprinter>(providers);
    }};
