#pragma once
// Fills a database with a realistic shop history through the application's
// own data access: catalogue, customers, one register closure a day with its
// shift, sales with lines, payments and stock movements, cash movements and
// the closing count; with `creditShare` also credit sales to named customers,
// their advances and later payments (each a credit payment and a cash
// movement of the day it is paid). The last day's closure is left open. Same
// options, same data.

#include <QDate>
#include <QDateTime>

class AppDatabase;

struct ShopDataOptions {
    int years = 5;
    int days = 0;  // overrides years when positive
    int salesPerDay = 300;
    // The last day's closure, left open: its sales (0: as on any day) and
    // its cash movements.
    int openDaySales = 0;
    int openDayMovements = 2;
    int products = 2000;
    int categories = 25;
    int customers = 5000;
    // The share of sales sold on credit (0: none, as the shops made before).
    double creditShare = 0.0;
    QDate lastDay = QDate(2025, 12, 31);
    unsigned seed = 20251231;
};

struct ShopDataSummary {
    qint64 invoices = 0;
    qint64 voidedInvoices = 0;
    qint64 invoiceItems = 0;
    qint64 payments = 0;
    qint64 stockMovements = 0;
    qint64 closures = 0;
    qint64 cashMovements = 0;
    qint64 creditInvoices = 0;
    qint64 voidedCreditInvoices = 0;
    qint64 creditPayments = 0;  // advances included
    qint64 paidOffCreditInvoices = 0;
    qint64 openClosureId = 0;
    QDateTime firstSale;
    QDateTime lastSale;
};

ShopDataSummary generateShopData(AppDatabase& db, const ShopDataOptions& options = {});
