/*
 * Awaits the lifecycle's check and turns its result into a log entry and a notice to the user. A
 * check that throws is logged and shows nothing, and one without problems ends silently.
 */
#include "presentation/startup/database_integrity_notice.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/services/database/database_lifecycle.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <optional>

// Both parameters are taken by value: the coroutine outlives the call, and references could dangle
// once it suspends. The QPointer turns null if the widget is destroyed during the check.
QCoro::Task<void> checkDatabaseIntegrity(ProviderHandle<DatabaseLifecycle> lifecycle, QPointer<QWidget> context) {
    DatabaseIntegrity found;
    try {
        QCoro::Task<DatabaseIntegrity> checking = lifecycle->checkIntegrity();
        found = co_await std::move(checking);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [DB] No se pudo revisar la base de datos"), exceptionMessage(error));
        co_return;
    }
    if (found.problems.isEmpty()) co_return;
    LogSink::log(QStringLiteral("❌ [DB] La revisión de la base de datos encontró daños"), found.problems.join(u'\n'));
    DialogOptions options;
    // A click beside the dialog does not close it, so the warning cannot be dismissed by accident.
    options.barrierDismissible = false;
    DialogHost::openOver(
        context,
        [&found] {
            auto* dialog = new AppDialog(
                {QStringLiteral("Base de datos dañada"), found.userText, QStringLiteral("Entendido"), std::nullopt,
                 AppIcons::icon(QStringLiteral("error"), QColor(0xD3, 0x2F, 0x2F)), std::nullopt});
            dialog->setObjectName(QStringLiteral("databaseDamagedNotice"));
            return dialog;
        },
        options);
}
