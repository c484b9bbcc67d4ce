#pragma once
// "Probar" of the print design editor: the sample document of the design
// being edited, sent to its family's printer. Invoices go to the invoice
// printer settings' printer, cash reports to the printer named in the
// design record itself; "", "Ninguna", "None", "Sunmi" and a missing setting
// all mean no PDF printer, and nothing is printed.
//
//   co_await printDesignSample(this, live, invoicePrinter, printing);

#include "domain/models/print_design_record.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

class QWidget;

// The stored printer name the sample goes to: for invoices `invoicePrinter`
// (none when the invoice printer settings are not available), for cash
// reports the record's own.
std::optional<QString> designSamplePrinter(const PrintDesignRecord& record, std::optional<QString> invoicePrinter);

// Builds the sample document and, while `context` is still there, hands it to
// printSmart with its messages on. None when nothing was sent: the context
// went away, or the document could not be built (logged).
QCoro::Task<std::optional<PrintSmartResult>> printDesignSample(const QWidget* context, PrintDesignRecord record,
                                                               std::optional<QString> invoicePrinter,
                                                               std::shared_ptr<platform::Printing> printing);
