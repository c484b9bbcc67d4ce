#pragma once
// The cloud sync service over the document store (CloudDocs) and the
// anonymous cloud user (CloudIdentity). State for the run: the register
// uploads in flight, the businesses already claimed, and the sales being
// sent live or by the catch-up.

#include "core/clock.h"
#include "core/timers.h"
#include "infrastructure/services/cloud/cloud_pending_queue.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "infrastructure/services/cloud/cloud_upload_tracker.h"

#include <QHash>
#include <QSet>
#include <chrono>
#include <functional>
#include <memory>

class CloudDocsSyncService final : public CloudSyncService {
public:
    using Log = std::function<void(const QString& message, const std::optional<QString>& error)>;
    using FunctionCall = std::function<QCoro::Task<Json>(QString name, Json data, std::chrono::milliseconds timeout)>;

    inline static const QString kPendingClosureOpenings = QStringLiteral("cloud_pending_closure_openings");
    inline static const QString kPendingClosureReports = QStringLiteral("cloud_pending_closure_reports");
    inline static const QString kPendingCashMovements = QStringLiteral("cloud_pending_cash_movements");
    inline static const QString kPendingExpenseFlags = QStringLiteral("cloud_pending_personal_expense_flags");
    inline static const QString kPendingVoidedInvoices = QStringLiteral("cloud_pending_voided_invoices");
    static constexpr std::chrono::milliseconds kFlushLimit{8'000};

    struct Setup {
        Timers* timers = &Timers::system();
        const Clock* clock = &Clock::system();
        PreferencesSource preferences;  // the application's store when empty
        FunctionCall callFunction;      // the cloud functions client when empty
        Log log;                        // the local log when empty
    };

    CloudDocsSyncService();
    explicit CloudDocsSyncService(Setup setup);

    QCoro::Task<void> syncSale(QString businessId, std::optional<QString> cashier, QString closureId, int hour,
                               qint64 invoiceId, std::vector<CloudProductLine> products, double total,
                               std::vector<CloudPaymentLine> payments) override;
    QCoro::Task<std::vector<qint64>> syncSalesBatch(QString businessId, std::vector<PendingCloudSale> sales) override;
    QCoro::Task<void> syncVoidInvoice(std::optional<QString> businessId, QString closureId, qint64 invoiceId,
                                      std::vector<CloudPaymentLine> payments, double total) override;
    QCoro::Task<std::vector<qint64>> revertVoidedSales(QString businessId,
                                                       std::vector<PendingCloudSale> sales) override;
    QCoro::Task<void> syncClosureOpened(std::optional<QString> businessId, qint64 closureId,
                                        double openingAmount) override;
    QCoro::Task<void> syncClosureReport(std::optional<QString> businessId, qint64 closureId, Json report) override;
    QCoro::Task<void> syncCashMovement(std::optional<QString> businessId, qint64 closureId, qint64 movementId,
                                       QString type, double amount, QString method, std::optional<QString> description,
                                       std::optional<QString> user, bool personalExpense,
                                       std::optional<QDateTime> at = std::nullopt) override;
    QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                              bool personalExpense) override;
    QCoro::Task<void> retryPendingClosureReports() override;
    QCoro::Task<void> retryPendingCashMovements() override;
    QCoro::Task<void> retryPendingVoidedInvoices() override;
    QCoro::Task<void> reportPendingCount(QString businessId, qint64 count) override;
    QCoro::Task<void> flushPending() override;

    // "abc…": enough of the id to tell businesses apart in the log.
    static QString maskedBusinessId(const QString& businessId);

private:
    enum class Reversal { reverted, absent, alreadyVoided, busy };

    static Setup withDefaults(Setup setup);
    void _log(const QString& message, const std::optional<QString>& error = std::nullopt) const;
    QCoro::Task<void> _claimBusiness(QString businessId, QString uid);
    // The closure document of a register event, the business claimed first;
    // empty without a business id or a cloud user.
    QCoro::Task<QString> _closurePath(std::optional<QString> businessId, qint64 closureId);
    QCoro::Task<void> _notifyClosureClosed(QString businessId, qint64 closureId, std::optional<QDateTime> closedAt);
    // Throws on failure; a second reversal of one invoice meanwhile is `busy`.
    QCoro::Task<Reversal> _revertSale(QString businessId, QString closureId, qint64 invoiceId,
                                      std::vector<CloudPaymentLine> payments, double total);

    // Marks the closure open, unless its closing came first: then only the
    // opening's own fields. `openedAt` none: the store's time.
    QCoro::Task<void> _sendClosureOpening(std::optional<QString> businessId, qint64 closureId, double openingAmount,
                                          std::optional<QDateTime> openedAt, bool closed);
    QCoro::Task<void> _sendClosureReport(std::optional<QString> businessId, qint64 closureId, Json report);
    QCoro::Task<void> _sendCashMovement(Json entry);
    QCoro::Task<void> _sendPersonalExpenseFlag(Json entry);
    QCoro::Task<void> _sendQueuedVoid(Json entry);
    // Sends each entry of `queue` in stored order, one at a time; an entry the
    // sender cannot read is logged and dropped.
    QCoro::Task<void> _retryPendingMap(CloudPendingQueue& queue, QString failureLine,
                                       std::function<QCoro::Task<void>(QString id, Json entry)> send);

    Setup _setup;
    CloudPendingQueue _openings;
    CloudPendingQueue _reports;
    CloudPendingQueue _movements;
    CloudPendingQueue _flags;
    CloudPendingQueue _voids;
    CloudUploadTracker _inFlight;
    QHash<QString, QString> _claimed;  // business id → uid written as "ownerUid"
    QSet<qint64> _liveSales;           // invoices the checkout is sending
    QSet<qint64> _batchSales;          // invoices the catch-up is sending
    QSet<qint64> _reverting;           // invoices whose void is being applied
    // Expires with the service; the detached closure notice checks it.
    std::shared_ptr<void> _alive = std::make_shared<char>();
};
