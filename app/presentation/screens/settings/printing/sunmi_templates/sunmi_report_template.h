#pragma once
// A table report of the report hub (title, headers and records of texts) on
// the built-in receipt printer, one "header: value" line per field.

#include <qcoro/qcorotask.h>
#include <QList>
#include <QString>
#include <QStringList>

class SunmiPrinterService;

struct SunmiTableReport {
    QString businessName{};  // may be empty
    QStringList headers{};
    QList<QStringList> records{};
    QString subtitle{};  // may be empty
    QString title{};
};

class SunmiReportTemplate {
public:
    // Catches nothing: a failing device call ends it.
    static QCoro::Task<void> printReport(SunmiPrinterService& printer, SunmiTableReport report);
};
