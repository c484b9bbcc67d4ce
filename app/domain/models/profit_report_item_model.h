#pragma once

#include <QString>

struct ProfitReportItemModel {
    QString productName;
    qint64 quantity = 0;   // units sold
    double revenue = 0.0;  // sum of the line totals
    double cost = 0.0;     // the product's current cost times the units sold

    double marginPercent() const { return revenue == 0.0 ? 0.0 : (revenue - cost) / revenue * 100.0; }
};
