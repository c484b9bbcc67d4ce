#pragma once
// The figures of the custom sales report for a date range.

#include <QString>
#include <utility>
#include <vector>

struct ReportStatsModel {
    double totalSales = 0.0;
    // Per payment method name, in order of first appearance.
    std::vector<std::pair<QString, double>> paymentMethodTotals;
    double totalOverage = 0.0;
    double totalShortage = 0.0;     // positive
    double totalWithdrawals = 0.0;  // positive
    qint64 withdrawalsCount = 0;
    qint64 invoiceCount = 0;
};
