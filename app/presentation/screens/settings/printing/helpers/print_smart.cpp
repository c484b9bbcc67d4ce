/*
 * Renders a document to PDF bytes, sends them to a system printer chosen by name and reports what
 * happened. printSmart checks the name and renders on the caller's side, awaits deliver on a
 * worker thread, then logs and shows the message once it resumes. deliver looks the name up among
 * the installed printers, writes the bytes to a temporary file and submits that file. Standard
 * exceptions from either stage become a `failed` result, so callers look at the outcome instead of
 * catching.
 */
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include "core/app_error.h"
#include "core/files/private_temp_folder.h"
#include "core/log_sink.h"
#include "platform/printing.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"

#include <qcoro/qcorofuture.h>
#include <QDebug>
#include <QPointer>
#include <QtConcurrent>

namespace {

std::shared_ptr<platform::Printing> runPrinting() {
    // The null returned here is not an error yet; deliver turns it into a `failed` result with its
    // own text.
    if (!AppScope::isSet()) return nullptr;
    return AppScope::context().read(pluginRegistryProvider).get<platform::Printing>();
}

// Runs on a worker: asking CUPS and sending the job both wait on its server.
PrintSmartResult deliver(const std::shared_ptr<platform::Printing>& printing, const QString& printerName,
                         const QByteArray& bytes, const QSizeF& pagePoints) {
    // Paths that know their outcome return early; whatever falls out of the try block, by refusal
    // or by exception, ends as `failed` at the bottom.
    PrintSmartResult result;
    try {
        if (!printing) throw std::runtime_error("El servicio de impresión no está disponible.");
        const std::vector<platform::PrinterInfo> printers = printing->listPrinters();
        if (printers.empty()) throw std::runtime_error("No hay impresoras instaladas.");
        // Exactly the stored name: no trimming, no case folding, and no other
        // printer in its place, so that a document never comes out where
        // nobody expects it.
        const bool found = std::any_of(printers.begin(), printers.end(),
                                       [&](const platform::PrinterInfo& p) { return p.name == printerName; });
        if (!found) {
            // No error text is set, because printFailureMessage builds this message from the
            // printer's name.
            result.outcome = PrintOutcome::printerNotFound;
            return result;
        }
        const QString path = PrivateTempFolder::writeUnique(QStringLiteral("documento"), QStringLiteral(".pdf"), bytes);
        const platform::PrintResult sent =
            printing->printPdf(printerName, path, QString::fromLatin1(kPrintJobName), pagePoints);
        // CUPS has its own copy once it answered.
        PrivateTempFolder::remove(path);
        // Both signs of success are needed: an `ok` answer with job id 0 counts as a failure, with
        // the general text below if the service gave none.
        if (sent.ok && sent.jobId > 0) {
            result.outcome = PrintOutcome::sent;
            result.jobId = sent.jobId;
            return result;
        }
        result.error = sent.error.isEmpty() ? QStringLiteral("La impresora no aceptó el trabajo.") : sent.error;
    } catch (const std::exception& error) {
        result.error = exceptionMessage(error);
    }
    result.outcome = PrintOutcome::failed;
    return result;
}

// The widget can be destroyed while the job is under way; the QPointer is then null and the
// message is dropped.
void tell(const QPointer<QWidget>& context, bool show, const QString& text, ToastKind kind) {
    if (!show || !context) return;
    ToastOptions options;
    options.kind = kind;
    Toast::showMessage(context, text, options);
}

}  // namespace

QString noPrinterMessage(PrinterSetting setting) {
    switch (setting) {
        case PrinterSetting::invoices:
            return QStringLiteral(
                "No hay impresora elegida para facturas y tickets. Elíjala en Ajustes → Facturación → "
                "«Impresora predeterminada».");
        case PrinterSetting::cash:
            return QStringLiteral(
                "No hay impresora elegida para los reportes de caja. Elíjala en Ajustes → Caja → "
                "«Configuración de impresión».");
        case PrinterSetting::inventory:
            return QStringLiteral(
                "No hay impresora elegida para los reportes de inventario. Elíjala en Ajustes → Inventario → "
                "«Impresión».");
        // Listed instead of using a default case, so that compilers which check switches over
        // enums can point out a setting added later.
        case PrinterSetting::unnamed:
            break;
    }
    return QStringLiteral("Seleccione una impresora antes de imprimir.");
}

// printSmart takes an empty answer to mean success, so each outcome other than `sent` has to give
// a text.
std::optional<QString> printFailureMessage(const PrintSmartResult& result, PrinterSetting setting,
                                           const QString& printerName) {
    switch (result.outcome) {
        case PrintOutcome::sent:
            return std::nullopt;
        case PrintOutcome::noPrinter:
            return noPrinterMessage(setting);
        case PrintOutcome::printerNotFound:
            return QStringLiteral("No se encontró la impresora \"%1\". Revise la configuración de impresión.")
                .arg(printerName);
        case PrintOutcome::failed:
            break;
    }
    return QStringLiteral("Error al imprimir: ") + result.error;
}

// Both parameters are taken by value so that the coroutine owns them across the co_await;
// references could dangle once the caller has moved on.
QCoro::Task<PrintSmartResult> printSmart(pdf::PdfDocument document, PrintSmartOptions options) {
    const QPointer<QWidget> context(const_cast<QWidget*>(options.context));
    const bool show = options.showSnackbars;
    const QString name = options.printerName;
    // Ends before the printing service is looked up or the PDF is rendered.
    if (name.isEmpty()) {
        tell(context, show, noPrinterMessage(options.setting), ToastKind::warning);
        co_return PrintSmartResult{PrintOutcome::noPrinter, 0, {}};
    }
    // Resolved before the hop to the worker, so deliver never has to touch the AppScope.
    std::shared_ptr<platform::Printing> printing = options.printing ? options.printing : runPrinting();
    PrintSmartResult result;
    try {
        const QByteArray bytes = document.toPdf();
        // The first page's size stands for the whole job; a document without pages passes an
        // invalid QSizeF.
        const QSizeF page = document.pages().empty() ? QSizeF() : document.pages().front().size;
        // QtConcurrent copies the arguments, so the worker holds its own share of the service and
        // of the bytes.
        result = co_await QtConcurrent::run(deliver, printing, name, bytes, page);
    } catch (const std::exception& error) {
        // Mainly for what toPdf throws, since deliver already catches standard exceptions itself.
        result = PrintSmartResult{PrintOutcome::failed, 0, exceptionMessage(error)};
    }
    // Logged whether or not messages are shown to the user.
    if (result.outcome == PrintOutcome::printerNotFound)
        LogSink::debug(QStringLiteral("❌ Impresora no encontrada: ") + name);
    else if (result.outcome == PrintOutcome::failed)
        LogSink::debug(QStringLiteral("❌ Error al imprimir: ") + result.error);
    if (const std::optional<QString> failure = printFailureMessage(result, options.setting, name))
        tell(context, show, *failure, ToastKind::error);
    else
        tell(context, show, QStringLiteral("Documento enviado correctamente a la impresora 🖨️"),
             ToastKind::success);
    co_return result;
}
