#include "presentation/startup/database_integrity_notice.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "infrastructure/database/app_database/integrity_check.h"
#include "infrastructure/database/providers/database_worker_provider.h"
#include "infrastructure/database/worker/database_worker.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <optional>

QCoro::Task<void> checkDatabaseIntegrity(AppContext& providers, QPointer<QWidget> context) {
    QStringList problems;
    QString path;
    try {
        DatabaseWorker& worker = providers.read(databaseWorkerProvider);
        path = worker.filePath();
        auto checking = worker.run([](SqliteConnection& connection) { return integrity_check::problems(connection); });
        problems = co_await std::move(checking);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ [DB] No se pudo revisar la base de datos"), exceptionMessage(error));
        co_return;
    }
    if (problems.isEmpty()) co_return;
    LogSink::log(QStringLiteral("❌ [DB] La revisión de la base de datos encontró daños"), problems.join(u'\n'));
    DialogOptions options;
    options.barrierDismissible = false;
    DialogHost::openOver(
        context,
        [&path] {
            auto* dialog = new AppDialog(
                {QStringLiteral("Base de datos dañada"), integrity_check::userText(path), QStringLiteral("Entendido"),
                 std::nullopt, AppIcons::icon(QStringLiteral("error"), QColor(0xD3, 0x2F, 0x2F)), std::nullopt});
            dialog->setObjectName(QStringLiteral("databaseDamagedNotice"));
            return dialog;
        },
        options);
}
