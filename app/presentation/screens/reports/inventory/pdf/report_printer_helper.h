#pragma once
// The outputs of every table report: print, print as PDF, save and e-mail.
// Each reads the settings afresh, builds a new document and tells the user
// how it went on the screen that started it (nothing once that screen is
// gone); none hands an error back.
//
//   co_await ReportPrinterHelper::printReport(headers, this, reportOutputDeps(context), rows, subtitle,
//   QStringLiteral("Reporte de Inventario"));

#include "presentation/screens/reports/inventory/pdf/report_output_deps.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// What a print did, for the callers that look (the test print).
struct ReportPrintOutcome {
    bool onDevice = false;                  // the device template finished
    std::optional<PrintSmartResult> pdf{};  // what printSmart answered, when the PDF path ran
};

class ReportPrinterHelper {
public:
    // The device printer's template when the inventory printer is exactly
    // "Sunmi" and the device answers; the PDF otherwise.
    static QCoro::Task<ReportPrintOutcome> printReport(QStringList headers, const QWidget* context,
                                                       ReportOutputDeps deps, QList<QStringList> rows, QString subtitle,
                                                       QString title, QString period = {});
};

// The PDF on the inventory printer; "Sunmi", "Ninguna", "None" and no name
// are no PDF printer, and a name no queue has prints nothing.
QCoro::Task<std::optional<PrintSmartResult>> exportGenericReportPdf(QStringList headers, const QWidget* context,
                                                                    ReportOutputDeps deps, QList<QStringList> rows,
                                                                    QString subtitle, QString title,
                                                                    QString period = {});
// Where the save dialog says; a cancel writes nothing.
QCoro::Task<void> saveGenericReportPdfToFile(QStringList headers, const QWidget* context, ReportOutputDeps deps,
                                             QList<QStringList> rows, QString subtitle, QString title,
                                             QString period = {});
// To the business e-mail, through the private temporary folder.
QCoro::Task<void> emailGenericReportPdf(QStringList headers, const QWidget* context, ReportOutputDeps deps,
                                        QList<QStringList> rows, QString subtitle, QString title, QString period = {});
