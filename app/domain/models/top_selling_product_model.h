#pragma once

#include <QString>

struct TopSellingProductModel {
    QString productName;
    qint64 quantity = 0;  // units sold
    double total = 0.0;   // sum of the line totals
};
