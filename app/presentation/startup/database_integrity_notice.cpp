#include "presentation/startup/database_integrity_notice.h"

#include "core/app_error.h"
#include "core/providers/app_context.h"
#include "infrastructure/services/database/database_lifecycle_provider.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <optional>

QCoro::Task<void> checkDatabaseIntegrity(AppContext& providers, QPointer<QWidget> context) {
    DatabaseIntegrity found;
    try {
        QCoro::Task<DatabaseIntegrity> checking = providers.read(databaseLifecycleProvider).checkIntegrity();
        found = co_await std::move(checking);
    } catch (const std::exception& error) {
        LocalLogService::log(QStringLiteral("⚠️ [DB] No se pudo revisar la base de datos"),
                             exceptionMessage(error));
        co_return;
    }
    if (found.problems.isEmpty()) co_return;
    LocalLogService::log(QStringLiteral("❌ [DB] La revisión de la base de datos encontró daños"),
                         found.problems.join(u'\n'));
    DialogHost* host = context ? DialogHost::of(context) : nullptr;
    if (!host) co_return;
    auto* dialog =
        new AppDialog({QStringLiteral("Base de datos dañada"), found.userText, QStringLiteral("Entendido"),
                       std::nullopt, AppIcons::icon(QStringLiteral("error"), QColor(0xD3, 0x2F, 0x2F)), std::nullopt});
    dialog->setObjectName(QStringLiteral("databaseDamagedNotice"));
    DialogOptions options;
    options.barrierDismissible = false;
    host->open(dialog, options);
}
