/*
 * Publishes the active payroll period as the repository reports it and carries out its closing.
 * Opening writes the period and then reads it back, so the state is what was stored. Closing
 * builds the report, stores it with the period and publishes that none is active; only then are
 * the deliveries awaited, each leaving its outcome in the result.
 */
#include "presentation/providers/employees/current_period_notifier.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/domain/repositories/employees/payroll_periods_repository.h"
#include "presentation/providers/employees/payroll_providers.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

CurrentPeriodNotifier::CurrentPeriodNotifier(PayrollPeriodsRepository& repository, AppContext& context)
    : StateNotifier(std::nullopt), _repository(repository), _context(context) {
    // A failure here must not escape, or the notifier itself could not be created; the state stays
    // at none.
    try {
        checkActivePeriod();
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo leer el periodo activo"), error);
    }
}

void CurrentPeriodNotifier::checkActivePeriod() { publish(_repository.getActivePeriod()); }

void CurrentPeriodNotifier::openPeriod(const std::optional<QString>& name) {
    if (state()) return;
    _repository.openNewPeriod(name);
    checkActivePeriod();
}

QCoro::Task<std::optional<PayrollCloseResult>> CurrentPeriodNotifier::closePeriod(const QWidget* context, bool print,
                                                                                  bool email) {
    // The screen may be destroyed while the e-mail is awaited; the guarded pointer then turns null
    // instead of dangling when printing takes its turn.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    const std::optional<PayrollPeriodModel> active = state();
    if (!active) co_return std::nullopt;
    PayrollReportService& service = _context.read(payrollReportServiceProvider);
    std::optional<PayrollReportData> report;
    try {
        // One instant serves both the report and the stored end date, so the two cannot differ.
        const QDateTime closedAt = _context.read(clockProvider).now();
        report = service.buildLive(*active, closedAt);
        _repository.closePeriod(active->id, closedAt, report->toSnapshotText(), report->totalPayroll);
    } catch (const std::exception& error) {
        LogSink::debug(QStringLiteral("❌ Error crítico cerrando planilla: ") + exceptionMessage(error));
        co_return std::nullopt;
    }
    // Published before the first wait: the period is closed in the store by now, whatever becomes
    // of the e-mail or the printing.
    publish(std::nullopt);

    PayrollCloseResult result;
    result.emailRequested = email;
    result.printRequested = print;
    if (email) {
        QCoro::Task<std::optional<QString>> sent = service.sendEmail(*report, false);
        result.emailError = co_await std::move(sent);
    }
    if (print) {
        QCoro::Task<std::optional<QString>> printed = service.printReport(*report, screen.data(), false);
        result.printError = co_await std::move(printed);
    }
    co_return result;
}
