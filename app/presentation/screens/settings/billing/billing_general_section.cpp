#include "presentation/screens/settings/billing/billing_general_section.h"

#include "presentation/overlays/toast.h"
#include "presentation/widgets/common/app_icons.h"

#include <chrono>

using namespace std::chrono_literals;

void BillingGeneralSection::showAutoSaveSnack(const QWidget* context, const Result<void>& stored) {
    Toast::clearMessages(context);
    if (!stored.ok()) {
        ToastOptions failed;
        failed.kind = ToastKind::error;
        failed.width = kSnackWidth;
        Toast::showMessage(context, stored.error(), failed);
        return;
    }
    ToastOptions options;
    options.kind = ToastKind::success;
    options.duration = 1s;
    options.width = kSnackWidth;
    options.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
    Toast::showMessage(context, kSavedText, options);
}
