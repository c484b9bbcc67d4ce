/*
 * Gets the report's data, either from a closed period's stored snapshot or built by the
 * repository, and delivers it on paper or by e-mail. Both deliveries follow one path: do the work
 * inside a try, turn any std::exception into a text, write the outcome to the period's row, then
 * return that text. The status writes catch their own exceptions, so a failure there cannot
 * replace the delivery's answer.
 */
#include "presentation/providers/employees/payroll_report_service.h"

#include "core/app_error.h"
#include "core/files/private_temp_folder.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "infrastructure/services/email/email_service.h"
#include "presentation/providers/employees/payroll_report_output.h"

#include <QPointer>
#include <QWidget>

PayrollReportData PayrollReportService::buildLive(const PayrollPeriodModel& period, const QDateTime& cutOff) {
    return _context.read(payrollReportRepositoryProvider).buildLive(period, cutOff);
}

PayrollReportData PayrollReportService::forClosedPeriod(const PayrollPeriodModel& period) {
    // A snapshot that is absent and one stored as empty text are treated alike: both go straight
    // to the rebuild, with no log entry.
    if (period.reportJson && !period.reportJson->isEmpty()) {
        try {
            return PayrollReportData::fromSnapshotText(*period.reportJson);
        } catch (const std::exception& error) {
            // Logged and not rethrown, so control falls out of the try to the rebuild below.
            LogSink::log(QStringLiteral("⚠️ [Planilla] Copia del reporte #") + QString::number(period.id) +
                             QStringLiteral(" ilegible, se reconstruye"),
                         error);
        }
    }
    // A period with an end date is rebuilt up to that date, whenever the rebuild runs; the clock
    // serves only a period without one.
    const QDateTime cutOff = period.endDate ? *period.endDate : _context.read(clockProvider).now();
    return buildLive(period, cutOff);
}

// The name depends on the period alone: period 12 gives "planilla_periodo_12.pdf" for a first
// print and a reprint alike, so a later write for that period takes the earlier file's place.
QString PayrollReportService::_writePdf(const PayrollReportData& data, bool isReprint) {
    // Salaries: the private folder only, written whole; a planted link is
    // replaced, never followed.
    return PrivateTempFolder::write(
        QStringLiteral("planilla_periodo_") + QString::number(data.periodId) + QStringLiteral(".pdf"),
        _context.read(payrollReportOutputProvider).pdf(data, isReprint));
}

QCoro::Task<std::optional<QString>> PayrollReportService::printReport(PayrollReportData data, const QWidget* context,
                                                                      bool isReprint) {
    // QPointer<QWidget> takes a non-const pointer, hence the cast; print() receives the widget as
    // const again.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    // Copied now because `data` is moved into print() below, while the log and the status write
    // still need the id.
    const qint64 periodId = data.periodId;
    std::optional<QString> error;
    try {
        // Inside the try, so unreadable settings are reported like a failed print.
        const ClosingPreviewModel settings = _context.read(payrollReportRepositoryProvider).printSettings();
        QCoro::Task<std::optional<QString>> printed =
            _context.read(payrollReportOutputProvider).print(std::move(data), screen.data(), isReprint, settings);
        // A failure reported by the printer arrives here as a text, without an exception; both
        // kinds end up in `error`.
        error = co_await std::move(printed);
    } catch (const std::exception& failure) {
        LogSink::log(QStringLiteral("❌ [Planilla] Error imprimiendo el periodo #") + QString::number(periodId),
                     failure);
        error = QStringLiteral("No se pudo imprimir el reporte.");
    }
    // Reached after success and failure alike. No text means printed, so the row gets true; with a
    // text it gets false.
    _recordPrint(periodId, !error);
    co_return error;
}

QCoro::Task<std::optional<QString>> PayrollReportService::sendEmail(PayrollReportData data, bool isReprint) {
    std::optional<QString> error;
    try {
        const QString recipient = _context.read(payrollReportRepositoryProvider).businessEmail();
        // A missing recipient counts as a failed delivery: no PDF is written, but the text is
        // still recorded and returned.
        if (recipient.isEmpty()) {
            error = QStringLiteral("No hay correo del negocio configurado en Ajustes → Generales.");
        } else {
            // The PDF has to exist before the sending starts, because the e-mail service is given
            // its path. `data` is not moved here, so its id stays usable further down.
            const QString path = _writePdf(data, isReprint);
            QCoro::Task<void> sent =
                EmailService::sendPayrollEmail(path, data.businessName, int(data.periodId), recipient);
            co_await std::move(sent);
        }
    } catch (const std::exception& failure) {
        LogSink::log(
            QStringLiteral("❌ [Planilla] Error enviando correo del periodo #") + QString::number(data.periodId),
            failure);
        error = QStringLiteral("No se pudo enviar el correo: ") + EmailService::failureReason(failure);
    }
    _recordEmail(data.periodId, error);
    co_return error;
}

void PayrollReportService::_recordPrint(qint64 periodId, bool success) {
    try {
        _context.read(payrollRepositoryProvider).updatePrintStatus(periodId, success);
    } catch (const std::exception& failure) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo guardar el estado de impresión del periodo #") +
                         QString::number(periodId),
                     failure);
    }
}

void PayrollReportService::_recordEmail(qint64 periodId, const std::optional<QString>& error) {
    try {
        // The success flag is derived from the text, so the two cannot disagree: no text is stored
        // with true, a text with false.
        _context.read(payrollRepositoryProvider).updateEmailStatus(periodId, error, !error);
    } catch (const std::exception& failure) {
        LogSink::log(QStringLiteral("❌ [Planilla] No se pudo guardar el estado del correo del periodo #") +
                         QString::number(periodId),
                     failure);
    }
}
