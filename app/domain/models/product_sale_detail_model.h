#pragma once

#include <QDateTime>
#include <QString>

struct ProductSaleDetailModel {
    QDateTime date;  // of the sale
    qint64 invoiceId = 0;
    QString productName;
    qint64 quantity = 0;
    double price = 0.0;  // unit price of the line
    double total = 0.0;
};
