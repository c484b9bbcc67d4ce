#pragma once
// The voucher of one cash movement (money into or out of the register) on
// the built-in receipt printer.

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class SunmiPrinterService;

// What the voucher shows, as the caller worked it out.
struct SunmiMovementTicket {
    QString address{};
    QString businessName{};
    QString cashier{};
    qint64 closureId = 0;
    QString dateText{};
    QString description{};
    double amount = 0;     // as shown: the caller passes the magnitude
    QString methodName{};  // empty: "General"
    QString phone{};
    QString type{};  // "add" is money in; anything else money out
    std::optional<qint64> workShiftId{};
};

class SunmiMovementTemplate {
public:
    static QString title(const QString& type);
    // Catches nothing: a failing device call ends it.
    static QCoro::Task<void> printMovement(SunmiPrinterService& printer, SunmiMovementTicket ticket);
};
