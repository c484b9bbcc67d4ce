#pragma once
// The one-way mirror of the shop in the cloud document store that the phone
// app reads: sales, batches of unsent sales, voids, register openings and
// closings, cash movements and their personal-expense flags, all under
// "negocios/<businessId>". Closing reports, cash movements, flag changes and
// failed voids wait in preference queues until they were sent; unsent sales
// wait in their invoices' sync flag.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

// One line of a sale as the cloud keeps it: "prod", "cant", "precio", "total".
struct CloudProductLine {
    QString prod;
    qint64 cant = 0;
    double precio = 0.0;
    double total = 0.0;
};

// One payment of a sale: "method", "amount".
struct CloudPaymentLine {
    QString method;
    double amount = 0.0;
};

// One unsent sale handed to the batch upload.
struct PendingCloudSale {
    qint64 id = 0;
    QString closureId;  // "0" or empty for a sale without a closure
    double total = 0.0;
    QDateTime date;
    std::optional<QString> cashier;
    std::vector<CloudProductLine> products;
    std::vector<CloudPaymentLine> paymentMethods;
};

class CloudSyncService {
public:
    using Json = nlohmann::ordered_json;

    virtual ~CloudSyncService() = default;

    // The business id when cloud sync is on and the id has at least 3
    // characters (blanks included); otherwise none.
    static std::optional<QString> enabledBusinessId(const std::optional<QString>& businessId, bool cloudSyncEnabled);
    // "cierre_<id>", or "ventas_sin_cierre" for "0" and the empty text.
    static QString saleClosureKey(const QString& closureId);
    // "pagos_" and the method lower-cased, each blank turned into "_".
    static QString paymentField(const QString& method);

    // Fails when the business id is blank, no cloud user is signed in, the
    // sale is being sent by the catch-up, or the write failed: the invoice then
    // stays pending.
    virtual QCoro::Task<void> syncSale(QString businessId, std::optional<QString> cashier, QString closureId, int hour,
                                       qint64 invoiceId, std::vector<CloudProductLine> products, double total,
                                       std::vector<CloudPaymentLine> payments) = 0;
    // The ids now in the cloud; sales counted only once. Fails without a cloud
    // user or when a closure's write fails.
    virtual QCoro::Task<std::vector<qint64>> syncSalesBatch(QString businessId,
                                                            std::vector<PendingCloudSale> sales) = 0;
    // Takes a sent sale out of its closure's totals; a failure is queued.
    virtual QCoro::Task<void> syncVoidInvoice(std::optional<QString> businessId, QString closureId, qint64 invoiceId,
                                              std::vector<CloudPaymentLine> payments, double total) = 0;
    // For voided sales that never counted as sent: the ids that are now out of
    // the cloud (never there, reverted, or voided before). Fails without a
    // cloud user or when the lookup fails.
    virtual QCoro::Task<std::vector<qint64>> revertVoidedSales(QString businessId,
                                                               std::vector<PendingCloudSale> sales) = 0;

    // Marks the closure's document open with the opening amount.
    virtual QCoro::Task<void> syncClosureOpened(std::optional<QString> businessId, qint64 closureId,
                                                double openingAmount) = 0;
    // Queues the report, marks the closure's document closed with it and tells
    // the phone app's function.
    virtual QCoro::Task<void> syncClosureReport(std::optional<QString> businessId, qint64 closureId, Json report) = 0;
    // Queues the movement, then writes it; `at` is now when not given.
    virtual QCoro::Task<void> syncCashMovement(std::optional<QString> businessId, qint64 closureId, qint64 movementId,
                                               QString type, double amount, QString method,
                                               std::optional<QString> description, std::optional<QString> user,
                                               bool personalExpense, std::optional<QDateTime> at = std::nullopt) = 0;
    // Updates the queued movement and sends the flag change.
    virtual QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                                      bool personalExpense) = 0;

    // Send again what the queues hold; never fail.
    virtual QCoro::Task<void> retryPendingClosureReports() = 0;
    virtual QCoro::Task<void> retryPendingCashMovements() = 0;
    virtual QCoro::Task<void> retryPendingVoidedInvoices() = 0;

    // The count of unsent sales on the business document; never fails.
    virtual QCoro::Task<void> reportPendingCount(QString businessId, qint64 count) = 0;
    // Waits for the register uploads still running, at most 8 s.
    virtual QCoro::Task<void> flushPending() = 0;
};

extern const Provider<CloudSyncService> cloudSyncServiceProvider;
