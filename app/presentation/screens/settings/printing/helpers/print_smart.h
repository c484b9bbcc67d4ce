#pragma once
// Hands a finished document to a system printer (a CUPS queue) by its exact
// name. Every printed document of the program goes through here.
//
//   co_await printSmart(document, {.context = this, .printerName = pdfPrinterName(stored), .showSnackbars = true});
//
// Turn stored names into the one to pass with pdfPrinterName
// (domain/printer_name.h): "Ninguna", "None" and "Sunmi" mean no PDF printer.
// The document is written into the private temporary folder and submitted
// off the UI thread as the job "Document" with the printer's own settings.
// The answer says what happened; it never throws, and with `showSnackbars`
// the user is told in a transient message.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <memory>
#include <optional>

class QWidget;
namespace platform {
class Printing;
}

enum class PrintOutcome {
    sent,             // the queue accepted the job
    noPrinter,        // no name given: nothing printed, the printing service not asked
    printerNotFound,  // no installed printer has exactly that name: nothing printed
    failed,           // the service failed or refused the job; see `error`
};

struct PrintSmartResult {
    PrintOutcome outcome = PrintOutcome::failed;
    int jobId = 0;    // the queue's job id when sent
    QString error{};  // the service's own text when failed
};

// Where the printer of a document is chosen, named when none is.
enum class PrinterSetting { unnamed, invoices, cash, inventory };

// "No hay impresora elegida para … Elíjala en Ajustes → …", or the plain
// request to choose one for an unnamed setting.
QString noPrinterMessage(PrinterSetting setting);

// What the user is told of a print that did not reach the printer; none
// when it was sent.
std::optional<QString> printFailureMessage(const PrintSmartResult& result, PrinterSetting setting,
                                           const QString& printerName);

struct PrintSmartOptions {
    // Where messages are shown (the toast of its window); none: no messages.
    const QWidget* context = nullptr;
    // The queue's exact name (case and blanks count); empty: no printer.
    QString printerName{};
    PrinterSetting setting = PrinterSetting::unnamed;
    bool showSnackbars = false;
    // None: the run's printing service.
    std::shared_ptr<platform::Printing> printing{};
};

inline constexpr const char* kPrintJobName = "Document";

QCoro::Task<PrintSmartResult> printSmart(pdf::PdfDocument document, PrintSmartOptions options);
