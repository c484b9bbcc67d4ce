// Closing the register of a busy day: the open closure of the register shop
// (5,000 sales, about 6,500 payments, 300 movements and its shifts) counted
// and closed through the closing routine, with the A4 closing report built
// and written for the e-mail, on a shop with one year (TOLVANO_BENCH_YEARS=1,
// the default) or five years of history. Each run closes a fresh copy.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "support/bench_shop.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>

namespace {

// The statics are built on the first call and live until the process exits, because QApplication
// keeps references to argc and argv and both must outlast it. The platform variable has to be set
// before the constructor, which is when Qt picks its platform plugin; a value already in the
// environment wins.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "closing_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// The function itself is passed, not its result, so registerShopFile decides when the Qt
// application gets built.
QString freshCopy() { return workingCopy(registerShopFile(application), QStringLiteral("register-closing")); }

void BM_Closing_WithReportPdf(benchmark::State& state) {
    int payments = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(freshCopy()));
        auto context = std::make_unique<AppContext>();
        // The context only borrows the database, so the database has to outlive it.
        context->override(appDatabaseProvider, [&](AppContext&) { return AppContext::borrowed(*db); });
        int mailed = 0;
        // Replaces the mailer with a coroutine that counts its calls and finishes at once, so
        // nothing is sent and no mail time enters the figure.
        context->override(closingReportMailerProvider, [&mailed](AppContext&) {
            return std::make_shared<ClosingReportMailer>(
                [&mailed](QString, int, QString, QString, QString) -> QCoro::Task<void> {
                    ++mailed;
                    co_return;
                });
        });
        GeneralSettingsNotifier& general = context->read(generalSettingsProvider);
        GeneralSettingsModel settings = *general.state().value();
        settings.enableShifts = true;
        settings.businessEmail = QStringLiteral("duena@example.com");
        general.updateSettings(settings);
        ClosingPreviewModel report = db->closingSettingsDao().getSettings();
        report.emailClosureReportEnabled = true;
        db->closingSettingsDao().saveSettings(report);
        const qint64 closure = context->read(fiscalClosureProvider).state().openClosure->id;
        // Payments belong to the closure through their invoice. The count is taken while the timer
        // is paused and only feeds the counter reported at the end.
        payments = int(std::get<qint64>(
            db->connection()
                .queryValue(QStringLiteral("SELECT COUNT(*) FROM payments p JOIN invoices i ON i.id = p.invoice_id "
                                           "WHERE i.fiscal_close_id = ?"),
                            {closure})
                .storage()));
        const ClosingCounts counts{{QStringLiteral("Efectivo"), QStringLiteral("1,250,000.50")},
                                   {QStringLiteral("Tarjeta"), QStringLiteral("830,000")}};
        state.ResumeTiming();

        bool done = false;
        // The coroutine reaches its captures through this lambda object, so the lambda needs a
        // name that stays in scope until done is set; a temporary would leave them dangling.
        auto run = [&]() -> QCoro::Task<void> {
            QCoro::Task<ClosingOutcome> closing = FiscalClosureService::saveFiscalClosureDetails(
                closure, registerScreenDeps(*context), nullptr, counts, std::nullopt);
            co_await std::move(closing);
            done = true;
        };
        // The task is held while the loop pumps Qt events, since the closing may need the event
        // loop to make progress.
        QCoro::Task<void> running = run();
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

        state.PauseTiming();
        // Exactly one report per closing is accepted: zero or two calls both mark the run as
        // failed.
        if (mailed != 1) state.SkipWithError("the report was not mailed");
        // Released before the database that its provider borrows.
        context.reset();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["payments"] = payments;
}
BENCHMARK(BM_Closing_WithReportPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
