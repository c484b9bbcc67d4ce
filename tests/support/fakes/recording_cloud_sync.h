/*
 * Turns each call to the sync service into one line of text in `calls`, so a test can compare both
 * the order and the main values of what was sent. A method writes its line first and only then
 * looks at the failure flags, which means that a failed attempt is listed like a successful one.
 * Since these are coroutines, a failure reaches the caller when it awaits the task. Optional
 * values that are absent appear as "-", and amounts have two decimals.
 */
#pragma once
// The cloud sync service as the phone app's mirror would see it: every call
// is recorded, one line per call, and none fails unless told to. Like the
// service, a sale upload fails without a cloud user or a business id.

#include "infrastructure/services/cloud/cloud_sync_service.h"

#include <QStringList>
#include <stdexcept>

class RecordingCloudSync final : public CloudSyncService {
public:
    QCoro::Task<void> syncSale(QString businessId, std::optional<QString> cashier, QString closureId, int hour,
                               qint64 invoiceId, std::vector<CloudProductLine> products, double total,
                               std::vector<CloudPaymentLine> payments) override {
        QStringList paid;
        for (const CloudPaymentLine& line : payments) paid << line.method + u'=' + QString::number(line.amount, 'f', 2);
        // Business "b1", closure "3", invoice 12 at hour 14 by "ana", one product and 10.5 paid by
        // "cash" give "sale b1 #3 i12 14h ana 10.50 lines=1 [cash=10.50]". Products are only
        // counted, while payments are listed in the order given.
        calls << QStringLiteral("sale %1 #%2 i%3 %4h %5 %6 lines=%7 [%8]")
                     .arg(businessId.isEmpty() ? QStringLiteral("-") : businessId, closureId)
                     .arg(invoiceId)
                     .arg(hour)
                     .arg(cashier.value_or(QStringLiteral("-")))
                     .arg(total, 0, 'f', 2)
                     .arg(products.size())
                     .arg(paid.join(u','));
        // The order decides which error a test sees: a missing cloud user comes before a missing
        // business id, and both come before the general failure. The id error has a type of its
        // own, so callers can tell it from the other two.
        if (!signedIn) throw std::runtime_error("Sin sesión de Firebase Auth.");
        // Trimmed, so an id made of spaces is refused as well, although the line above records it
        // as it came.
        if (businessId.trimmed().isEmpty()) throw std::invalid_argument("Sin identificador de negocio en la nube.");
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    QCoro::Task<std::vector<qint64>> syncSalesBatch(QString businessId, std::vector<PendingCloudSale> sales) override {
        std::vector<qint64> ids;
        QStringList listed;
        // The ids are gathered twice: as numbers for the answer and as text for the line, so sales
        // 4 and 5 of "b1" read "batch b1 [4,5]".
        for (const PendingCloudSale& sale : sales) {
            ids.push_back(sale.id);
            listed << QString::number(sale.id);
        }
        calls << QStringLiteral("batch %1 [%2]").arg(businessId, listed.join(u','));
        if (!signedIn) throw std::runtime_error("Sin sesión de Firebase Auth.");
        if (fail) throw std::runtime_error("sin conexión");
        // Reports each sale as accepted. A batch succeeds or throws as a whole; there is no partly
        // accepted answer.
        co_return ids;
    }
    QCoro::Task<void> syncVoidInvoice(std::optional<QString> businessId, QString closureId, qint64 invoiceId,
                                      std::vector<CloudPaymentLine> payments, double total) override {
        // Payments are only counted here, and neither flag is consulted, so recording a void
        // succeeds even while `fail` is set.
        calls << QStringLiteral("void %1 #%2 i%3 %4 payments=%5")
                     .arg(businessId.value_or(QStringLiteral("-")), closureId)
                     .arg(invoiceId)
                     .arg(total, 0, 'f', 2)
                     .arg(payments.size());
        co_return;
    }
    QCoro::Task<std::vector<qint64>> revertVoidedSales(QString businessId,
                                                       std::vector<PendingCloudSale> sales) override {
        std::vector<qint64> ids;
        for (const PendingCloudSale& sale : sales) ids.push_back(sale.id);
        // Only the number of sales is written, for example "revert b1 x2"; the ids themselves go
        // back to the caller.
        calls << QStringLiteral("revert %1 x%2").arg(businessId).arg(sales.size());
        if (fail) throw std::runtime_error("sin conexión");
        co_return ids;
    }
    QCoro::Task<void> syncClosureOpened(std::optional<QString> businessId, qint64 closureId,
                                        double openingAmount) override {
        calls << QStringLiteral("opened %1 #%2 %3")
                     .arg(businessId.value_or(QStringLiteral("-")))
                     .arg(closureId)
                     .arg(openingAmount, 0, 'f', 2);
        // `signedIn` plays no part here: only the two sale uploads depend on it.
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    // Consults neither flag, so a report goes through even while `fail` is set.
    QCoro::Task<void> syncClosureReport(std::optional<QString> businessId, qint64 closureId, Json report) override;
    QCoro::Task<void> syncCashMovement(std::optional<QString> businessId, qint64 closureId, qint64 movementId,
                                       QString type, double amount, QString method, std::optional<QString> description,
                                       std::optional<QString> user, bool personalExpense,
                                       std::optional<QDateTime>) override {
        // Each arg() call fills the lowest numbers still open, so the chain must keep this order.
        // The method is written before the type, the reverse of the parameters: "movement b1 #3 m5
        // cash in 20.00 - ana caja" has method "cash", type "in" and no description. The date is
        // not recorded.
        calls << QStringLiteral("movement %1 #%2 m%3 %4 %5 %6 %7 %8 %9")
                     .arg(businessId.value_or(QStringLiteral("-")))
                     .arg(closureId)
                     .arg(movementId)
                     .arg(method, type)
                     .arg(amount, 0, 'f', 2)
                     .arg(description.value_or(QStringLiteral("-")), user.value_or(QStringLiteral("-")))
                     .arg(personalExpense ? QStringLiteral("personal") : QStringLiteral("caja"));
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                              bool personalExpense) override {
        // The last word is the new state of the flag, written with the same two words as in a
        // movement's line.
        calls << QStringLiteral("flag %1 #%2 m%3 %4")
                     .arg(businessId)
                     .arg(closureId)
                     .arg(movementId)
                     .arg(personalExpense ? QStringLiteral("personal") : QStringLiteral("caja"));
        if (fail) throw std::runtime_error("sin conexión");
        co_return;
    }
    QCoro::Task<void> retryPendingClosureReports() override {
        // This and the calls below only leave their line: they retry nothing, upload nothing and
        // do not consult `fail`.
        calls << QStringLiteral("retry reports");
        co_return;
    }
    QCoro::Task<void> retryPendingCashMovements() override {
        calls << QStringLiteral("retry movements");
        co_return;
    }
    QCoro::Task<void> retryPendingVoidedInvoices() override {
        calls << QStringLiteral("retry voids");
        co_return;
    }
    QCoro::Task<void> reportPendingCount(QString businessId, qint64 count) override {
        // The count is written as passed in; it is not compared with the sales recorded earlier.
        calls << QStringLiteral("count %1 %2").arg(businessId).arg(count);
        co_return;
    }
    QCoro::Task<void> flushPending() override {
        calls << QStringLiteral("flush");
        co_return;
    }

    QStringList calls;
    // Looked at by the sale, batch, revert, opening, movement and flag calls. It stays set until
    // the test clears it, so a retry can be shown to succeed.
    bool fail = false;
    bool signedIn = true;  // a cloud user is signed in
};
