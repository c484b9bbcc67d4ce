/*
 * Collects the figures of a payroll period and delivers them on paper or by e-mail.
 * forClosedPeriod prefers the stored snapshot and falls back to buildLive, which reads employees,
 * movements and business details from the database. Both deliveries render through _buildPdf, turn
 * failures into a text for the user and then record the result through the payroll repository. An
 * absent error means success throughout, and the recorded status is derived from that same value.
 */
#include "presentation/screens/payroll/report/payroll_report_service.h"

#include "core/files/private_temp_folder.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/email/email_service.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/payroll/report/payroll_printer_helper.h"
#include "presentation/screens/payroll/report/payroll_report_pdf.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

namespace {

// Indexed by the numeric value of MovementType, so the order here must follow the enum; a type
// added or moved there needs the same change in this list.
const QString kMovementLabels[] = {QStringLiteral("Vale"), QStringLiteral("Abono"), QStringLiteral("Pago Nómina"),
                                   QStringLiteral("Extra"), QStringLiteral("Deducción")};

// Absent text becomes a null QVariant rather than an empty string, so readers can tell "nothing
// stored" from "stored empty".
QVariant textOrNull(const std::optional<QString>& text) { return text ? QVariant(*text) : QVariant(); }

QVariantMap movementEntry(const EmployeeMovement& movement) {
    QVariantMap entry;
    entry.insert(QStringLiteral("date"), movement.transactionDate);
    entry.insert(QStringLiteral("type"), kMovementLabels[static_cast<int>(movement.type)]);
    entry.insert(QStringLiteral("note"), textOrNull(movement.note));
    entry.insert(QStringLiteral("auth"), textOrNull(movement.authorizedBy));
    entry.insert(QStringLiteral("amount"), movement.amount);
    // The flag follows the movement's type, not the sign of its amount, which is stored unchanged
    // above. Vale and Deducción set it; the other types leave it false.
    entry.insert(QStringLiteral("isNegative"),
                 movement.type == MovementType::vale || movement.type == MovementType::deduccion);
    return entry;
}

// An empty string stands for success here; printReport converts it to an absent error.
QString printErrorOf(const PayrollPrintOutcome& outcome, const QString& printerName) {
    if (outcome.onDevice || !outcome.pdf) return {};
    switch (outcome.pdf->outcome) {
        case PrintOutcome::sent:
            return {};
        case PrintOutcome::noPrinter:
            return QStringLiteral("Seleccione una impresora antes de imprimir.");
        case PrintOutcome::printerNotFound:
            return QStringLiteral("No se encontró la impresora \"%1\". Revise la configuración de impresión.")
                .arg(printerName);
        // Leaves the switch for the shared return below, which appends the printer's own error
        // text.
        case PrintOutcome::failed:
            break;
    }
    return QStringLiteral("Error al imprimir: ") + outcome.pdf->error;
}

}  // namespace

// Builds one map per active employee and adds up the total on the way. `cutOff` only becomes the
// report's end date; the movement query selects by employee and period id.
PayrollReportData PayrollReportService::buildLive(const PayrollPeriod& period, const QDateTime& cutOff) {
    AppDatabase& database = _context.read(appDatabaseProvider);
    PayrollReportData data;
    data.periodId = period.id;
    data.startDate = period.startDate;
    data.endDate = cutOff;
    for (const Employee& employee : database.employeesDao().getActiveEmployees()) {
        // One read serves the list and the sum.
        const std::vector<EmployeeMovement> stored =
            database.employeeMovementsDao().getMovementsByEmployeeAndPeriod(employee.id, period.id);
        const double net = netSalaryImpact(stored);
        QVariantList movements;
        movements.reserve(qsizetype(stored.size()));
        for (const EmployeeMovement& movement : stored) movements.push_back(movementEntry(movement));
        // The key strings are a contract with everything that reads data.employees: the compiler
        // does not check them, so a renamed key must be renamed in its readers too.
        QVariantMap entry;
        entry.insert(QStringLiteral("name"), employee.name);
        // A missing position becomes empty text, unlike a missing note or authorisation, which
        // stays null.
        entry.insert(QStringLiteral("position"), employee.position.value_or(QString()));
        entry.insert(QStringLiteral("baseSalary"), employee.baseSalary);
        entry.insert(QStringLiteral("netImpactRaw"), net);
        entry.insert(QStringLiteral("finalPay"), employee.baseSalary + net);
        entry.insert(QStringLiteral("movements"), movements);
        entry.insert(QStringLiteral("employeeId"), qlonglong(employee.id));
        // Adds the same sum as finalPay, so the total agrees with the employee lines. A base
        // salary of 30000 with a net impact of -2000 gives a finalPay of 28000 and raises the
        // total by 28000.
        data.totalPayroll += employee.baseSalary + net;
        data.employees.push_back(entry);
    }
    const ClosingPreviewModel settings = _context.read(closingSettingsRepositoryProvider).loadSettings();
    // Only an empty name gets the fallback, so the report has a heading before the business is
    // configured.
    data.businessName = settings.businessName.isEmpty() ? QStringLiteral("Tolvano POS") : settings.businessName;
    data.address = settings.address;
    data.phone = settings.phone;
    return data;
}

PayrollReportData PayrollReportService::forClosedPeriod(const PayrollPeriod& period) {
    // A null snapshot and an empty one are treated alike: both skip the parsing and go to the
    // rebuild.
    if (period.reportJson && !period.reportJson->isEmpty()) {
        try {
            return PayrollReportData::fromSnapshotText(*period.reportJson);
        } catch (const std::exception& error) {
            // The error is logged and not passed on; control leaves the block and reaches the
            // rebuild below, so a damaged snapshot still yields a report.
            LocalLogService::log(QStringLiteral("⚠️ [Planilla] Copia del reporte #") + QString::number(period.id) +
                                     QStringLiteral(" ilegible, se reconstruye"),
                                 error);
        }
    }
    // A period without an end date is reported up to the current moment.
    const QDateTime cutOff = period.endDate ? *period.endDate : _context.read(clockProvider).now();
    return buildLive(period, cutOff);
}

pdf::PdfDocument PayrollReportService::_buildPdf(const PayrollReportData& data, bool isReprint) {
    // The issue date is the time of this call, so a reprint carries its own time and not that of
    // the first print.
    return generatePayrollPdf(data.businessName, data.address, data.phone, data.employees, data.startDate, data.endDate,
                              data.periodId, data.totalPayroll, isReprint, _context.read(clockProvider).now());
}

// The name depends on the period id alone, so writing the same period again targets the same file.
QString PayrollReportService::_writePdf(const PayrollReportData& data, bool isReprint) {
    // Salaries: the private folder only, written whole; a planted link is
    // replaced, never followed.
    return PrivateTempFolder::write(
        QStringLiteral("planilla_periodo_") + QString::number(data.periodId) + QStringLiteral(".pdf"),
        _buildPdf(data, isReprint).toPdf());
}

QCoro::Task<std::optional<QString>> PayrollReportService::printReport(PayrollReportData data, const QWidget* context,
                                                                      bool isReprint) {
    // The weak pointer reads null once the screen is gone; the const_cast is needed only because
    // QPointer is declared on the non-const type.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    std::optional<QString> error;
    try {
        const ClosingPreviewModel settings = _context.read(closingSettingsRepositoryProvider).loadSettings();
        // Rendered inside the try block, so a failure while building the document is reported and
        // recorded like a printing failure.
        pdf::PdfDocument document = _buildPdf(data, isReprint);
        // `settings` is not moved here, because its printer name is still needed for the error
        // text after the wait.
        QCoro::Task<PayrollPrintOutcome> printed = PayrollPrinterHelper::printPayroll(
            data.businessName, data.address, data.phone, screen.data(), data.employees, data.startDate, data.endDate,
            data.periodId, data.totalPayroll, std::move(document), settings, PrintOutputs::of(_context));
        const PayrollPrintOutcome outcome = co_await std::move(printed);
        const QString failure = printErrorOf(outcome, pdfPrinterName(settings.printerName));
        // Set only for a real message: an optional holding an empty string would count as a
        // failure below.
        if (!failure.isEmpty()) error = failure;
    } catch (const std::exception& failure) {
        // The technical detail goes to the log; the user gets a general sentence.
        LocalLogService::log(
            QStringLiteral("❌ [Planilla] Error imprimiendo el periodo #") + QString::number(data.periodId), failure);
        error = QStringLiteral("No se pudo imprimir el reporte.");
    }
    // Reached after success, a reported failure and a caught exception alike, so each of these
    // leaves its status in the period's row.
    _recordPrint(data.periodId, !error);
    co_return error;
}

QCoro::Task<std::optional<QString>> PayrollReportService::sendEmail(PayrollReportData data, bool isReprint) {
    std::optional<QString> error;
    try {
        // Read at each sending, so a changed address applies at once. Trimming makes an address of
        // only spaces count as missing.
        const QString recipient =
            _context.read(generalSettingsRepositoryProvider).getSettings().businessEmail.value_or(QString()).trimmed();
        if (recipient.isEmpty()) {
            // No PDF is written in this case, but the missing address is still recorded as the
            // e-mail error below.
            error = QStringLiteral("No hay correo del negocio configurado en Ajustes → Generales.");
        } else {
            const QString path = _writePdf(data, isReprint);
            QCoro::Task<void> sent =
                EmailService::sendPayrollEmail(path, data.businessName, int(data.periodId), recipient);
            co_await std::move(sent);
        }
    } catch (const CallableFunctionException& refused) {
        LocalLogService::log(
            QStringLiteral("❌ [Planilla] El servidor rechazó el correo del periodo #") + QString::number(data.periodId),
            refused);
        // The server's own message is shown to the user, unlike the fixed texts of the other
        // handlers.
        error = refused.message();
    } catch (const CloudTimeoutException&) {
        error = QStringLiteral("El servidor de correo no respondió. Revisa la conexión a internet.");
    } catch (const CloudConnectionException&) {
        error = QStringLiteral("Sin conexión a internet.");
    } catch (const std::exception& failure) {
        // This general handler must stay last: placed earlier, it would take the exceptions
        // derived from std::exception before their specific texts could be chosen.
        LocalLogService::log(
            QStringLiteral("❌ [Planilla] Error enviando correo del periodo #") + QString::number(data.periodId),
            failure);
        error = QStringLiteral("No se pudo enviar el correo.");
    }
    // Stores the same text the caller receives, or the success when there is none.
    _recordEmail(data.periodId, error);
    co_return error;
}

// Runs after the delivery and outside the callers' try blocks, so an exception escaping from here
// would replace the delivery's answer. That is why it ends in the log.
void PayrollReportService::_recordPrint(qint64 periodId, bool success) {
    try {
        _context.read(payrollRepositoryProvider).updatePrintStatus(periodId, success);
    } catch (const std::exception& failure) {
        LocalLogService::log(QStringLiteral("❌ [Planilla] No se pudo guardar el estado de impresión del periodo #") +
                                 QString::number(periodId),
                             failure);
    }
}

void PayrollReportService::_recordEmail(qint64 periodId, const std::optional<QString>& error) {
    try {
        // Text and flag come from one optional, so they cannot disagree: no error gives true, a
        // text gives false.
        _context.read(payrollRepositoryProvider).updateEmailStatus(periodId, error, !error);
    } catch (const std::exception& failure) {
        LocalLogService::log(QStringLiteral("❌ [Planilla] No se pudo guardar el estado del correo del periodo #") +
                                 QString::number(periodId),
                             failure);
    }
}
