#pragma once
// The custom sales report on the built-in receipt printer: summary, payment
// methods and cash control, each a list of label and amount.

#include "domain/models/closing_preview_model.h"
#include "domain/models/custom_report_entry.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <utility>
#include <vector>

class Clock;
class SunmiPrinterService;

struct CustomReportSections {
    std::vector<std::pair<QString, double>> summary;
    std::vector<std::pair<QString, double>> paymentMethods;
    std::vector<std::pair<QString, double>> cashControl;
};

class SunmiCustomReportTemplate {
public:
    // Sorted by the lower-cased label: "venta", "facturas", "gastos" or "cant"
    // is summary, else "sobrante" or "faltante" is cash control, anything
    // else a payment method, whatever the entry's origin; amounts that are
    // not finite count 0. The PDF of the same report sorts the same way.
    static CustomReportSections sections(const CustomReportEntries& data);
    // A count (label with "cantidad" or "(Cant)") as whole digits, truncated;
    // any other amount as "#,##0.00" in the shop's locale.
    static QString valueText(const QString& label, double amount);
    // Catches nothing: a failing device call ends it. Only the settings'
    // business name is read; `clock` gives the "Generado:" time.
    static QCoro::Task<void> printReport(SunmiPrinterService& printer, CustomReportEntries data, QString endDate,
                                         ClosingPreviewModel settings, QString startDate, const Clock& clock);
};
