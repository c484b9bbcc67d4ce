#pragma once
// What a closing works out from what the register recorded: the expected and
// the reported amount of every payment method, the balance status, the result
// rows, the closing data map the documents print, and the larger report the
// phone app gets. Nothing here reads or writes the database.

#include "domain/models/accumulated_invoice_model.h"
#include "domain/models/cash_movement_model.h"
#include "domain/models/fiscal_closure_detail_model.h"
#include "domain/models/payment_method_model.h"
#include "domain/models/payment_model.h"
#include "domain/models/work_shift_detail_model.h"
#include "domain/models/work_shift_model.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_shift_entry.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"

// ClosingResult holds the report document by value.
#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

// The typed count of each payment method by name, as typed ("1,250.50").
using ClosingCounts = QMap<QString, QString>;

using ClosingShiftSource = ClosingShift;

struct ClosingSource {
    qint64 closureId = 0;
    QDateTime closingTime{};
    QDateTime startTime{};
    double openingAmount = 0.0;
    std::vector<PaymentMethodModel> methods{};   // every method, in table order
    std::vector<PaymentModel> payments{};        // of the closure's invoices
    std::vector<CashMovementModel> movements{};  // of the closure, as read
    bool shiftsEnabled = false;
    std::vector<ClosingShiftSource> shifts{};  // every shift of the closure, newest start first
    QString closedBy{};                        // the user closing; empty when unknown
    ClosingCounts counts{};                    // empty: nothing was typed
    std::optional<QString> observation{};
};

struct ClosingResult {
    std::vector<FiscalClosureDetailModel> rows{};  // one per method, in method order
    double totalSales = 0.0;
    double expectedTotal = 0.0;
    double reportedTotal = 0.0;
    double difference = 0.0;  // reported - expected
    double additions = 0.0;
    double withdrawals = 0.0;
    double personalExpenses = 0.0;
    QString balanceStatus{};
    ClosingReportData data{};
};

namespace closing {

inline constexpr const char* kCashMethod = "Efectivo";
inline constexpr const char* kReportTitle = "REPORTE CAJA";
// Who opened or closed, when nothing on record names them.
inline constexpr const char* kUnknownUser = "admin";

// Two decimals, a point, no grouping, a minus only below zero: 1500 gives
// "1500.00", -20.5 gives "-20.50", -0.001 gives "0.00".
QString amountText(double amount);
// A typed count: "," removed, then read as a number; 0 when it is not one.
double countValue(const QString& text);
// Whether a typed count is above the largest amount a money field takes;
// one too long to be read as a number is.
bool hasCountAboveMax(const ClosingCounts& counts);
// "ok" only when the difference is zero (below 1e-6 either way), else
// "sobrante" above and "faltante" below: 0.004 is never "ok".
QString balanceStatusOf(double difference);

ClosingResult compute(const ClosingSource& source);

// The closing data map followed by what the phone app also shows.
ClosingReportData cloudReport(const ClosingResult& result, const ClosingSource& source, const QString& businessName,
                              const std::vector<AccumulatedInvoiceModel>& accumulated);

// "reporte_cierre_007.pdf"; four digits and more stay as they are.
QString reportFileName(qint64 closureId);

}  // namespace closing
