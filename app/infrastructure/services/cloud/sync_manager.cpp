/*
 * Carries locally stored sales to the cloud, one run at a time. processPendingSales retries the
 * service's queues, reads the pending invoices and, when a business id is set and sync is on,
 * hands them to _upload, which passes the voided ones to _revertVoided and sends the rest.
 * _pendingSale gathers a sale's payload from the DAOs, and the ids the service returns as done are
 * marked synced in the database. The repairs only mark sales as unsynced; a later run does the
 * sending. A std::exception ends in the log and leaves unfinished invoices pending.
 */
#include "infrastructure/services/cloud/sync_manager.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/invoice_item_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/tables/billing/invoices_row.h"
#include "infrastructure/services/safe_shared_preferences.h"

#include <algorithm>
#include <stdexcept>

namespace {

const QString kVoided = QStringLiteral("voided");

}  // namespace

QDateTime SyncManager::repairCutOff() { return QDateTime(QDate(2026, 8, 1), QTime(0, 0), Qt::LocalTime); }

SyncManager::SyncManager(AppDatabase& database, CloudSyncService& cloud) : SyncManager(database, cloud, Setup{}) {}

SyncManager::SyncManager(AppDatabase& database, CloudSyncService& cloud, Setup setup)
    : _database(database), _cloud(cloud), _setup(std::move(setup)) {
    // Both defaults are filled in here because calling an empty std::function throws; the methods
    // below call them without a check.
    if (!_setup.preferences) _setup.preferences = [] { return SafeSharedPreferences::getInstance(); };
    if (!_setup.log)
        _setup.log = [](const QString& message, const std::optional<QString>& error) { LogSink::log(message, error); };
}

void SyncManager::_log(const QString& message, const std::optional<QString>& error) const {
    _setup.log(message, error);
}

QCoro::Task<void> SyncManager::processPendingSales() {
    if (_running) co_return;
    // Set before the first co_await, so a call that arrives while this run is suspended sees it
    // and leaves.
    _running = true;
    _cashiers.clear();
    try {
        // The queues share the try block with the upload, so an exception in one of them ends the
        // run before the invoices are read.
        co_await _cloud.retryPendingCashMovements();
        co_await _cloud.retryPendingClosureReports();
        co_await _cloud.retryPendingVoidedInvoices();
        std::vector<Invoice> pending = _database.invoiceDao().getPendingInvoices();
        if (pending.empty()) {
            // An unset count also differs from 0, so the first run with nothing pending reports
            // zero once; after that the report is skipped until a count above zero has been sent.
            if (_lastReported != 0) {
                const GeneralSettingsModel settings = _database.generalSettingsDao().getSettings();
                // Only while the switch is on: with it off nothing may reach the cloud.
                if (settings.cloudSyncEnabled && settings.cloudBusinessId && !settings.cloudBusinessId->isEmpty()) {
                    co_await _cloud.reportPendingCount(*settings.cloudBusinessId, 0);
                    // Stored after the await, so a report that throws is tried again on the next
                    // run.
                    _lastReported = 0;
                }
            }
        } else {
            _log(QStringLiteral("🤖 SyncManager: Encontradas %1 ventas pendientes. Procesando...")
                     .arg(pending.size()));
            const GeneralSettingsModel settings = _database.generalSettingsDao().getSettings();
            if (!settings.cloudBusinessId || settings.cloudBusinessId->isEmpty())
                _log(QStringLiteral("⚠️ SyncManager: No hay Cloud ID. Abortando."));
            else if (!settings.cloudSyncEnabled)
                _log(QStringLiteral("⏸️ SyncManager: cloudSyncEnabled apagado. Abortando."));
            else
                co_await _upload(*settings.cloudBusinessId, std::move(pending));
        }
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ Error general en SyncManager: ") + exceptionMessage(error));
    }
    // Reached after an exception too, since the catch above swallows it; otherwise _running would
    // stay set and block later runs. Emptying the names makes the next run read them afresh.
    _cashiers.clear();
    _running = false;
}

PendingCloudSale SyncManager::_pendingSale(const Invoice& invoice, bool withProducts) {
    PendingCloudSale sale;
    sale.id = invoice.id;
    sale.closureId = QString::number(invoice.fiscalCloseId);
    sale.total = invoice.total;
    sale.date = invoice.date;
    auto cashier = _cashiers.find(invoice.userId);
    // A user that is not found is kept as nullopt, so the same missing id costs one query per run,
    // however many invoices carry it.
    if (cashier == _cashiers.end()) {
        const std::optional<UserData> user = _database.userDao().getUserById(invoice.userId);
        cashier = _cashiers.insert(invoice.userId, user ? std::optional(user->username) : std::nullopt);
    }
    sale.cashier = *cashier;
    // A reversal asks for no products and so saves this query; the payments are read in both
    // cases.
    if (withProducts)
        for (const SaleLine& line : _database.invoiceItemDao().getItemsWithProductName(invoice.id))
            sale.products.push_back(CloudProductLine{line.name.isEmpty() ? QStringLiteral("Producto") : line.name,
                                                     line.quantity, line.price, line.total});
    for (const PaymentWithMethod& payment : _database.paymentDao().getPaymentsWithMethodsByInvoice(invoice.id))
        sale.paymentMethods.push_back(CloudPaymentLine{payment.method.name, payment.payment.amount});
    return sale;
}

// The list is taken by reference across a suspension, so the caller must keep it alive until this
// task ends; _upload does so by awaiting it at once.
QCoro::Task<void> SyncManager::_revertVoided(QString businessId, const std::vector<Invoice>& voided) {
    // A voided sale that reached the cloud (a live upload whose marking was
    // lost) is taken out of it; a failed reversal leaves the invoice pending.
    try {
        std::vector<PendingCloudSale> sales;
        sales.reserve(voided.size());
        for (const Invoice& invoice : voided) sales.push_back(_pendingSale(invoice, false));
        const std::vector<qint64> done = co_await _cloud.revertVoidedSales(businessId, std::move(sales));
        // Only the ids the service returns are marked; a voided sale left out of the answer stays
        // pending for the next run.
        for (const qint64 id : done) _database.invoiceDao().markAsSynced(id);
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ SyncManager: no se pudieron revertir las ventas anuladas"),
             exceptionMessage(error));
    }
}

QCoro::Task<void> SyncManager::_upload(QString businessId, std::vector<Invoice> pending) {
    std::vector<Invoice> voided;
    std::vector<Invoice> toSend;
    // Each invoice is moved into one of the two lists, which keep the order of the query; pending
    // holds only moved-from values afterwards.
    for (Invoice& invoice : pending) (invoice.status == kVoided ? voided : toSend).push_back(std::move(invoice));
    if (!voided.empty()) co_await _revertVoided(businessId, voided);

    // Voided invoices are not counted: the number reported is of sales still to be sent.
    qint64 remaining = qint64(toSend.size());
    co_await _cloud.reportPendingCount(businessId, remaining);
    _lastReported = remaining;

    // With 65 sales the slices are 0 to 29, 30 to 59 and 60 to 64; std::min cuts the last one
    // short.
    for (size_t start = 0, k = 0; start < toSend.size(); start += kSliceSize, ++k) {
        const size_t end = std::min(toSend.size(), start + kSliceSize);
        // Takes the list to run from the highest id down. The two values serve only the log lines.
        const qint64 lowest = toSend[end - 1].id;
        const qint64 highest = toSend[start].id;
        std::vector<PendingCloudSale> sales;
        sales.reserve(end - start);
        for (size_t i = start; i < end; ++i) sales.push_back(_pendingSale(toSend[i], true));
        try {
            const std::vector<qint64> sent = co_await _cloud.syncSalesBatch(businessId, std::move(sales));
            // Marked before the next slice starts, so a later failure does not cause these to be
            // sent again. The answer may hold fewer ids than the slice; the others stay in the
            // count and wait for another run.
            _database.invoiceDao().markManyAsSynced(sent);
            const qint64 left = remaining - qint64(sent.size());
            _log(QStringLiteral("🤖✅ SyncManager: %1 ventas subidas (#%2–#%3). Faltan %4.")
                     .arg(sent.size())
                     .arg(lowest)
                     .arg(highest)
                     .arg(left));
            // Reports after every fifth slice and when nothing is left, to spare calls. With 200
            // sales all accepted there are seven slices: k = 4 reports 50 and k = 6 reports 0.
            if (left == 0 || k % 5 == 4) {
                co_await _cloud.reportPendingCount(businessId, left);
                _lastReported = left;
            }
            remaining = left;
        } catch (const std::exception& error) {
            _log(QStringLiteral("🤖❌ SyncManager: falló el envío de #%1–#%2. Error: %3")
                     .arg(lowest)
                     .arg(highest)
                     .arg(exceptionMessage(error)));
            // The first failure stops the loop; the slices not yet tried stay pending for the next
            // run.
            break;
        }
    }
}

QCoro::Task<void> SyncManager::_repair(QString flag, QString doneLine, QString failureLine) {
    try {
        const Result<PreferenceStore*> opened = _setup.preferences();
        if (!opened || !opened.value()) throw std::runtime_error(opened.error().toStdString());
        PreferenceStore& preferences = *opened.value();
        if (preferences.getBool(flag) == true) co_return;
        const GeneralSettingsModel settings = _database.generalSettingsDao().getSettings();
        // With sync off no sale is marked, yet the flag below is still set, so the repair counts
        // as done.
        if (settings.cloudSyncEnabled) {
            const int changed = _database.invoiceDao().markActiveUnsyncedSince(repairCutOff());
            _log(doneLine.arg(changed));
        }
        // The flag comes after the marking: if the marking throws, the flag stays unset and the
        // repair is tried again on the next call.
        const Result<void> stored = preferences.setBool(flag, true);
        if (!stored) throw std::runtime_error(stored.error().toStdString());
    } catch (const std::exception& error) {
        _log(failureLine, exceptionMessage(error));
    }
}

QCoro::Task<void> SyncManager::repairFalselySyncedSales() {
    co_await _repair(kRepairFalselySynced,
                     QStringLiteral("🩹 SyncManager: %1 ventas desde el 01/08 marcadas para reenviar."),
                     QStringLiteral("⚠️ SyncManager: no se pudo preparar el reenvío de ventas"));
}

// Marks by the same cut-off as the other repair but under its own flag, so having run one does not
// hold back the other.
QCoro::Task<void> SyncManager::repairCloudSaleDates() {
    co_await _repair(kRepairSaleDates, QStringLiteral("🩹 SyncManager: %1 ventas se reenviarán con su fecha real."),
                     QStringLiteral("⚠️ SyncManager: no se pudo preparar el reenvío con fecha real"));
}
