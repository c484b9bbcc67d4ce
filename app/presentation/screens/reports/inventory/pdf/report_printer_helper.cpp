/*
 * Carries a table report to its destination: device printer, PDF printer, chosen file or e-mail.
 * Printing tries the device template first when the settings name it, and falls back to the PDF
 * route if the device is absent or fails. The other routes build the document from freshly read
 * settings and then wait for a dialog or service. Each coroutine takes its data by value so that
 * it survives those waits, and tracks the starting widget through a QPointer because the user may
 * close it meanwhile.
 */
#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"

#include "core/app_error.h"
#include "core/files/private_temp_folder.h"
#include "core/files/saved_file.h"
#include "core/log_sink.h"
#include "domain/printer_name.h"
#include "infrastructure/services/email/email_service.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "platform/file_dialogs.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/reports/inventory/pdf/generic_report_pdf.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_report_template.h"

#include <QPointer>
#include <QWidget>
#include <chrono>

namespace {

using namespace std::chrono_literals;

// A QPointer turns null when its widget is destroyed, so a message that arrives late is dropped
// instead of reaching a dead widget.
void tell(const QPointer<QWidget>& screen, const QString& text, ToastKind kind) {
    if (!screen) return;
    ToastOptions options;
    options.kind = kind;
    options.duration = 4s;
    Toast::showMessage(screen.data(), text, options);
}

// True when the device printed the whole report.
QCoro::Task<bool> printOnDevice(SunmiPrinterService* device, SunmiTableReport report) {
    // False means "use the PDF instead", whether the device is null, does not initialise or
    // throws. The caller need not tell these cases apart.
    if (!device) co_return false;
    LogSink::log(QStringLiteral("🚀 [Print Report] Intentando impresión nativa Sunmi..."));
    // Both handlers fill this, and the try block returns on its other paths, so the dereference in
    // the log line below has a value.
    std::optional<QString> failure;
    try {
        QCoro::Task<bool> ready = device->initPrinter();
        if (!co_await std::move(ready)) {
            LogSink::log(QStringLiteral("⚠️ [Print Report] Hardware Sunmi no detectado. Pasando a Plan B."));
            co_return false;
        }
        // The template is awaited before success is reported, so an exception thrown while
        // printing still leads to the fallback.
        QCoro::Task<void> printed = SunmiReportTemplate::printReport(*device, std::move(report));
        co_await std::move(printed);
        LogSink::log(QStringLiteral("✅ [Print Report] Impresión Sunmi exitosa."));
        co_return true;
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    LogSink::log(QStringLiteral("⚠️ [Print Report] Falló Sunmi: ") + *failure);
    co_return false;
}

}  // namespace

QCoro::Task<ReportPrintOutcome> ReportPrinterHelper::printReport(QStringList headers, const QWidget* context,
                                                                 ReportOutputDeps deps, QList<QStringList> rows,
                                                                 QString subtitle, QString title, QString period) {
    // The const_cast is needed because QPointer<QWidget> and the later message and dialog calls
    // take a non-const widget.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    ReportPrintOutcome outcome;
    const ReportOutputSettings settings = ReportOutputSettings::read(deps);
    if (isDevicePrinter(settings.inventoryPrinterName.value_or(QString()))) {
        SunmiTableReport report;
        report.businessName = settings.headingName();
        // Headers, rows and texts are copied, not moved: after a failed device print the PDF route
        // below still needs them. The period is not part of the device report.
        report.headers = headers;
        report.records = rows;
        report.subtitle = subtitle;
        report.title = title;
        QCoro::Task<bool> device = printOnDevice(deps.printOutputs().device, std::move(report));
        if (co_await std::move(device)) {
            outcome.onDevice = true;
            co_return outcome;
        }
    }
    // The widget may have closed during the device attempt. The outcome then stays at its
    // defaults: not on the device, and no PDF result.
    if (!screen) co_return outcome;
    // From here the arguments are moved, as nothing in this function reads them again.
    QCoro::Task<std::optional<PrintSmartResult>> printed =
        exportGenericReportPdf(std::move(headers), screen.data(), std::move(deps), std::move(rows), std::move(subtitle),
                               std::move(title), std::move(period));
    outcome.pdf = co_await std::move(printed);
    co_return outcome;
}

QCoro::Task<std::optional<PrintSmartResult>> exportGenericReportPdf(QStringList headers, const QWidget* context,
                                                                    ReportOutputDeps deps, QList<QStringList> rows,
                                                                    QString subtitle, QString title, QString period) {
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    PrintSmartOptions options;
    pdf::PdfDocument document;
    // There is no suspension inside this block, so the document and the printer name come from
    // settings read in one uninterrupted run.
    try {
        document = _buildReportPdf(headers, deps, rows, subtitle, title, period);
        options.printerName = pdfPrinterName(ReportOutputSettings::read(deps).inventoryPrinterName.value_or(QString()));
        options.setting = PrinterSetting::inventory;
        options.printing = deps.printOutputs().printing;
    } catch (const std::exception& error) {
        tell(screen, QStringLiteral("Error al generar PDF: ") + exceptionMessage(error), ToastKind::error);
        co_return std::nullopt;
    }
    // A null widget also stops here, so this route prints nothing without a live screen. The raw
    // pointer is taken only after the check.
    if (!screen) co_return std::nullopt;
    options.context = screen.data();
    options.showSnackbars = true;
    QCoro::Task<PrintSmartResult> sent = printSmart(std::move(document), std::move(options));
    co_return co_await std::move(sent);
}

QCoro::Task<void> saveGenericReportPdfToFile(QStringList headers, const QWidget* context, ReportOutputDeps deps,
                                             QList<QStringList> rows, QString subtitle, QString title, QString period) {
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    try {
        // The bytes are made before the dialog opens. A build error therefore shows up before the
        // user picks a place, and the file holds the report as it was when saving began.
        const QByteArray bytes = _buildReportPdf(headers, deps, rows, subtitle, title, period).toPdf();
        platform::SaveFileRequest request;
        request.title = QStringLiteral("Guardar reporte");
        request.suggestedName = reportFileName(title);
        request.extension = QStringLiteral("pdf");
        request.context = screen.data();
        QCoro::Task<std::optional<QString>> chosen = deps.fileDialogs->saveFile(std::move(request));
        const std::optional<QString> path = co_await std::move(chosen);
        if (!path) co_return;
        // No screen check comes first: once a path is chosen, the file is written even if the
        // widget has gone, and only the message is lost.
        SavedFile::write(*path, bytes);
        tell(screen, QStringLiteral("Reporte guardado correctamente."), ToastKind::success);
    } catch (const std::exception& error) {
        tell(screen, QStringLiteral("Error al guardar PDF: ") + exceptionMessage(error), ToastKind::error);
    }
}

QCoro::Task<void> emailGenericReportPdf(QStringList headers, const QWidget* context, ReportOutputDeps deps,
                                        QList<QStringList> rows, QString subtitle, QString title, QString period) {
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    const ReportOutputSettings settings = ReportOutputSettings::read(deps);
    // Trimming makes an address of blanks count as missing, and the trimmed form is what is used
    // for sending and in the message.
    const QString recipient = settings.businessEmail.value_or(QString()).trimmed();
    // Checked before the build, so no document or temporary file is made when there is nobody to
    // send it to.
    if (recipient.isEmpty()) {
        tell(screen, QStringLiteral("No hay un correo registrado en Ajustes > Inventario."), ToastKind::warning);
        co_return;
    }
    try {
        const QByteArray bytes = _buildReportPdf(headers, deps, rows, subtitle, title, period).toPdf();
        // Report figures stay private: the program's own folder, a planted
        // link replaced, never followed.
        const QString path = PrivateTempFolder::write(reportFileName(title), bytes);
        // With no period given, reportPeriod() passes the subtitle on. The business name goes as
        // the raw optional, without the "Mi Negocio" fallback used in the PDF heading.
        QCoro::Task<void> sent =
            EmailService::sendCustomReportEmail(path, settings.businessName, reportPeriod(subtitle, period), recipient);
        co_await std::move(sent);
        tell(screen, QStringLiteral("Reporte enviado a ") + recipient, ToastKind::success);
    } catch (const std::exception& error) {
        // The reason comes from the e-mail service's own wording, and it is also used when the
        // build or the temporary file fails.
        tell(screen, QStringLiteral("Error al enviar correo: ") + EmailService::failureReason(error), ToastKind::error);
    }
}
