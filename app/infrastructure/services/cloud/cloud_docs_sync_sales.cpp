// Sales: the live upload, the catch-up batch, voids and the pending count.
#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/services/cloud/callable_function_client.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "infrastructure/services/cloud/cloud_docs_sync_service.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/cloud/cloud_json.h"
#include "infrastructure/services/safe_shared_preferences.h"

#include <QDebug>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

using platform::CloudList;
using platform::CloudMap;
using platform::CloudTimestamp;

namespace {

// Thrown by syncSale, syncSalesBatch and revertVoidedSales, so their callers learn that nothing
// was sent. The queued void path and reportPendingCount return quietly in the same situation.
const QString kNoUser = QStringLiteral("Sin sesión de Firebase Auth.");

// Root document of one business. It carries ownerUid and the pending count, and the closures hang
// below it.
QString businessPath(const QString& businessId) { return CloudDocs::path({QStringLiteral("negocios"), businessId}); }

// The closure id goes through saleClosureKey before it becomes a path segment. The two batch
// methods group by that same key, so sales in one group always share one closure document.
QString saleClosurePath(const QString& businessId, const QString& closureId) {
    return CloudDocs::path({QStringLiteral("negocios"), businessId, QStringLiteral("ventas_por_cierre"),
                            CloudSyncService::saleClosureKey(closureId)});
}

// One increment per "pagos_<method>" field: lines of one method are summed.
void addPaymentIncrements(CloudMap& data, const std::vector<CloudPaymentLine>& payments, double sign) {
    // Summing comes first because data[field] is an assignment: writing each line directly would
    // keep only the last one for a field. With lines of 10 and 5 for one method and sign -1.0, the
    // map holds 15 and the closure gets a single increment of -15.
    std::map<QString, double> sums;
    for (const CloudPaymentLine& line : payments) sums[CloudSyncService::paymentField(line.method)] += line.amount;
    for (const auto& [field, sum] : sums) data[field] = RestValue::increment(sign * sum);
}

// Maps filled field by field: GCC 12 warns falsely on list-initialised ones here.
CloudList productList(const std::vector<CloudProductLine>& products) {
    // Lines keep their order, and repeated products stay separate entries. The line total is
    // stored as given, not recomputed from quantity and price.
    CloudList list;
    list.reserve(products.size());
    for (const CloudProductLine& line : products) {
        CloudMap map;
        map[QStringLiteral("prod")] = line.prod;
        map[QStringLiteral("cant")] = line.cant;
        map[QStringLiteral("precio")] = line.precio;
        map[QStringLiteral("total")] = line.total;
        list.emplace_back(std::move(map));
    }
    return list;
}

// Unlike addPaymentIncrements, this keeps each payment line apart: two lines of 10 and 5 with the
// same method remain two entries in the sale's history.
CloudList paymentList(const std::vector<CloudPaymentLine>& payments) {
    CloudList list;
    list.reserve(payments.size());
    for (const CloudPaymentLine& line : payments) {
        CloudMap map;
        map[QStringLiteral("method")] = line.method;
        map[QStringLiteral("amount")] = line.amount;
        list.emplace_back(std::move(map));
    }
    return list;
}

}  // namespace

// Fills only the callbacks left empty, so a caller can replace one collaborator and keep the
// others. The timers and clock pointers are not touched here; their defaults come from Setup
// itself.
CloudDocsSyncService::Setup CloudDocsSyncService::withDefaults(Setup setup) {
    if (!setup.preferences) setup.preferences = [] { return SafeSharedPreferences::getInstance(); };
    if (!setup.callFunction)
        setup.callFunction = [](QString name, Json data, std::chrono::milliseconds timeout) {
            return CallableFunctionClient::call(std::move(name), std::move(data), timeout);
        };
    if (!setup.log)
        setup.log = [](const QString& message, const std::optional<QString>& error) { LogSink::log(message, error); };
    return setup;
}

CloudDocsSyncService::CloudDocsSyncService() : CloudDocsSyncService(Setup{}) {}

// The order matters: _setup is declared first in the class, so its defaults are already in place
// when the five queues take _setup.preferences and the tracker dereferences _setup.timers. Moving
// _setup below them would make them read an unconstructed member. The timers pointer must not be
// null.
CloudDocsSyncService::CloudDocsSyncService(Setup setup)
    : _setup(withDefaults(std::move(setup))),
      _openings(kPendingClosureOpenings, _setup.preferences),
      _reports(kPendingClosureReports, _setup.preferences),
      _movements(kPendingCashMovements, _setup.preferences),
      _flags(kPendingExpenseFlags, _setup.preferences),
      _voids(kPendingVoidedInvoices, _setup.preferences),
      _inFlight(*_setup.timers) {}

void CloudDocsSyncService::_log(const QString& message, const std::optional<QString>& error) const {
    _setup.log(message, error);
}

// Keeps the full business id out of the log: "negocio42" becomes "neg…". An id of three characters
// or fewer appears whole, still followed by the ellipsis.
QString CloudDocsSyncService::maskedBusinessId(const QString& businessId) {
    return businessId.left(3) + QStringLiteral("…");
}

// Writes ownerUid on the business document once per business and user for the life of this
// service. Uploads of sales await it before their own commit. The strings are taken by value so
// that they outlive the suspension.
QCoro::Task<void> CloudDocsSyncService::_claimBusiness(QString businessId, QString uid) {
    const auto claimed = _claimed.constFind(businessId);
    // A cached uid that differs from the current one does not count, so a change of cloud user
    // claims the business again.
    if (claimed != _claimed.cend() && *claimed == uid) co_return;
    _log(QStringLiteral("☁️ [Internal] Reclamando negocio (") + maskedBusinessId(businessId) +
         QStringLiteral(")..."));
    const QString path = businessPath(businessId);
    CloudMap data{{QStringLiteral("ownerUid"), uid}};
    co_await CloudDocs::set(path, std::move(data), true);
    // Remembered only after the write has succeeded; if set throws, the next upload tries the
    // claim again.
    _claimed.insert(businessId, uid);
}

// Uploads one sale straight from the checkout: the closure's totals and the sale's history
// document go in one commit. It throws when the sale was not sent. The increments are applied
// without looking for an existing document, so the caller must not repeat a sale that already went
// through; syncSalesBatch is the path that checks.
QCoro::Task<void> CloudDocsSyncService::syncSale(QString businessId, std::optional<QString> cashier, QString closureId,
                                                 int hour, qint64 invoiceId, std::vector<CloudProductLine> products,
                                                 double total, std::vector<CloudPaymentLine> payments) {
    if (businessId.trimmed().isEmpty()) {
        _log(QStringLiteral("☁️ [Internal] Abortando: BusinessId nulo o vacío."));
        throw std::invalid_argument("Sin identificador de negocio en la nube.");
    }
    const std::optional<QString> uid = co_await CloudIdentity::ensureUser();
    if (!uid) {
        _log(QStringLiteral("☁️ [Internal] Abortando: sin uid de Firebase Auth."));
        throw std::runtime_error(kNoUser.toStdString());
    }
    // The catch-up is sending this sale: a second upload would count it twice.
    if (_batchSales.contains(invoiceId) || _liveSales.contains(invoiceId))
        throw std::runtime_error(
            QStringLiteral("La venta #%1 ya se está subiendo a la nube.").arg(invoiceId).toStdString());
    // No suspension point lies between the check above and this insert, so two coroutines on the
    // same thread cannot both pass for one invoice. An await placed between them would break that.
    _liveSales.insert(invoiceId);
    // The exception is held here and rethrown at the end, so the invoice leaves _liveSales before
    // the caller sees the failure. Otherwise the catch-up would keep skipping this sale.
    std::exception_ptr failure;
    try {
        // Built inside the try so that an id the path builder rejects is logged and releases the
        // invoice like any other failure.
        const QString closurePath = saleClosurePath(businessId, closureId);
        co_await _claimBusiness(businessId, *uid);
        // Totals are sent as increments, not values, so this code never needs to read the current
        // closure. A sale of 25 adds 25 to totalVenta and 1 to cantidadFacturas.
        CloudMap closure{{QStringLiteral("totalVenta"), RestValue::increment(total)},
                         {QStringLiteral("cantidadFacturas"), RestValue::increment(1)},
                         {QStringLiteral("idCierre"), closureId},
                         {QStringLiteral("ultimaActualizacion"), RestValue::serverTimestamp}};
        addPaymentIncrements(closure, payments, 1.0);
        // The timestamp is the store's own, since the sale is happening now; the hour comes from
        // the caller. The batch takes both from the sale's stored date instead, because it may run
        // much later.
        CloudMap sale{{QStringLiteral("id"), invoiceId},
                      {QStringLiteral("hora_timestamp"), RestValue::serverTimestamp},
                      {QStringLiteral("hora_simple"), hour},
                      {QStringLiteral("total"), total},
                      {QStringLiteral("cajero"), cashier.value_or(QStringLiteral("Caja"))},
                      {QStringLiteral("productos"), productList(products)},
                      {QStringLiteral("metodos_pago"), paymentList(payments)}};
        // The history document is named after the invoice id. That name is what lets
        // syncSalesBatch and the reversals find out later whether the sale already reached the
        // cloud.
        std::vector<RestWrite> writes{
            RestWrite{closurePath, std::move(closure), true},
            RestWrite{closurePath + QStringLiteral("/historial_ventas/") + QString::number(invoiceId), std::move(sale),
                      false}};
        co_await CloudDocs::commit(std::move(writes), CloudDocs::kDefaultTimeout);
        _log(QStringLiteral("☁️ Venta #%1 subida a la nube.").arg(invoiceId));
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ Error sincronizando venta en CloudSyncService"), exceptionMessage(error));
        LogSink::warning(QStringLiteral("⚠️ Error sincronizando venta: ") + exceptionMessage(error));
        failure = std::current_exception();
    }
    _liveSales.remove(invoiceId);
    if (failure) std::rethrow_exception(failure);
}

// Catch-up for pending sales, with one commit per closure. Returns the ids whose group was
// committed; ids skipped because they are in flight are left out, so the caller can keep them
// pending. A failure in one group stops the run and is thrown.
QCoro::Task<std::vector<qint64>> CloudDocsSyncService::syncSalesBatch(QString businessId,
                                                                      std::vector<PendingCloudSale> sales) {
    std::vector<qint64> sent;
    if (sales.empty()) co_return sent;
    const std::optional<QString> uid = co_await CloudIdentity::ensureUser();
    if (!uid) throw std::runtime_error(kNoUser.toStdString());

    // Sales the checkout is still sending stay pending for the next run.
    std::vector<std::pair<QString, std::vector<const PendingCloudSale*>>> groups;
    // Maps a closure key to its index in groups, which keeps the groups in the order their first
    // sale appeared. Indexes stay valid when the vector grows, while pointers to its elements
    // would not.
    QHash<QString, size_t> groupOf;
    QSet<qint64> held;
    for (const PendingCloudSale& sale : sales) {
        // The held set also drops an id repeated within the input, which would otherwise be added
        // twice to the totals.
        if (_liveSales.contains(sale.id) || _batchSales.contains(sale.id) || held.contains(sale.id)) continue;
        held.insert(sale.id);
        const QString key = saleClosureKey(sale.closureId);
        const auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            groupOf.insert(key, groups.size());
            // The groups point into the sales parameter. It is taken by value and lives in the
            // coroutine frame, so the pointers survive each await as long as the vector is not
            // changed.
            groups.push_back({key, {&sale}});
        } else {
            groups[*found].second.push_back(&sale);
        }
    }
    if (groups.empty()) co_return sent;
    // Reserved in the same uninterrupted stretch as the checks above, before the first await that
    // follows, so syncSale refuses these invoices from here on.
    _batchSales.unite(held);

    std::exception_ptr failure;
    try {
        co_await _claimBusiness(businessId, *uid);
        for (const auto& [key, group] : groups) {
            // Any member of the group would give the same path, since they all share one closure
            // key.
            const QString closurePath = saleClosurePath(businessId, group.front()->closureId);
            const QString history = closurePath + QStringLiteral("/historial_ventas");
            QStringList ids;
            ids.reserve(qsizetype(group.size()));
            for (const PendingCloudSale* sale : group) ids << QString::number(sale->id);
            // Asks which sales already have a document. An earlier attempt may have been stored
            // even though its caller saw an error, and adding those amounts again would inflate
            // the closure.
            const QSet<QString> present = co_await CloudDocs::existingIds(history, ids);

            std::vector<RestWrite> writes;
            writes.reserve(group.size() + 1);
            double newTotal = 0.0;
            qint64 newCount = 0;
            std::vector<CloudPaymentLine> newPayments;
            for (const PendingCloudSale* sale : group) {
                // Only sales missing from the cloud count towards the increments. For totals 10,
                // 20 and 30 with the second already present, newTotal is 40 and newCount is 2.
                if (present.contains(QString::number(sale->id))) continue;
                newTotal += sale->total;
                ++newCount;
                newPayments.insert(newPayments.end(), sale->paymentMethods.begin(), sale->paymentMethods.end());
            }
            // When the whole group is already present there is nothing to add, and the closure
            // document is left out of the commit.
            if (newCount > 0) {
                CloudMap closure{{QStringLiteral("totalVenta"), RestValue::increment(newTotal)},
                                 {QStringLiteral("cantidadFacturas"), RestValue::increment(newCount)},
                                 {QStringLiteral("idCierre"), group.front()->closureId},
                                 {QStringLiteral("ultimaActualizacion"), RestValue::serverTimestamp}};
                addPaymentIncrements(closure, newPayments, 1.0);
                writes.push_back(RestWrite{closurePath, std::move(closure), true});
            }
            // Each sale in the group is written, including those already present, which are just
            // not counted again. Three sales with at least one new give four writes, the size
            // reserved above. The simple hour is local: 18:35 UTC on a machine at UTC-5 is stored
            // as 13.
            for (const PendingCloudSale* sale : group)
                writes.push_back(
                    RestWrite{history + QLatin1Char('/') + QString::number(sale->id),
                              CloudMap{{QStringLiteral("id"), sale->id},
                                       {QStringLiteral("hora_timestamp"), CloudTimestamp::fromDateTime(sale->date)},
                                       {QStringLiteral("hora_simple"), sale->date.toLocalTime().time().hour()},
                                       {QStringLiteral("total"), sale->total},
                                       {QStringLiteral("cajero"), sale->cashier.value_or(QStringLiteral("Caja"))},
                                       {QStringLiteral("productos"), productList(sale->products)},
                                       {QStringLiteral("metodos_pago"), paymentList(sale->paymentMethods)}},
                              false});
            co_await CloudDocs::commit(std::move(writes), std::chrono::seconds(30));
            // Reported only after the commit has returned, and the present ones too, so that they
            // also stop being pending.
            for (const PendingCloudSale* sale : group) sent.push_back(sale->id);
            _log(QStringLiteral("☁️ %1 ventas subidas a %2 (%3 nuevas).").arg(group.size()).arg(key).arg(newCount));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Removes only the ids this run reserved. Those held by another run were skipped on entry and
    // never reached held, so its reservations stay in place.
    _batchSales.subtract(held);
    // On failure the ids gathered in sent are lost to the caller, even for groups already
    // committed. A later run finds those documents present and does not add them to the totals
    // twice.
    if (failure) std::rethrow_exception(failure);
    co_return sent;
}

// Takes one sale back out of its closure and marks it as voided. Repeating it is harmless once it
// has been applied: the mark written with the negative increments makes the next call return
// alreadyVoided.
QCoro::Task<CloudDocsSyncService::Reversal> CloudDocsSyncService::_revertSale(QString businessId, QString closureId,
                                                                              qint64 invoiceId,
                                                                              std::vector<CloudPaymentLine> payments,
                                                                              double total) {
    // Reading the mark and committing are separated by awaits. Without this guard two calls for
    // one invoice could both read it as not voided and subtract it twice.
    if (_reverting.contains(invoiceId)) co_return Reversal::busy;
    _reverting.insert(invoiceId);
    std::exception_ptr failure;
    Reversal outcome = Reversal::reverted;
    try {
        const QString closurePath = saleClosurePath(businessId, closureId);
        const QString salePath = closurePath + QStringLiteral("/historial_ventas/") + QString::number(invoiceId);
        const std::optional<CloudMap> sale = co_await CloudDocs::get(salePath);
        if (!sale) {
            _log(QStringLiteral("☁️ [Internal] Factura #%1 no estaba en Firestore, nada que revertir.")
                     .arg(invoiceId));
            // The totals are left alone: uploads send the history document in the same commit as
            // the increments, so a sale without one is treated as never added.
            outcome = Reversal::absent;
        } else if (const auto voided = sale->find(QStringLiteral("anulada"));
                   voided != sale->end() && voided->second == platform::CloudValue(true)) {
            _log(QStringLiteral("☁️ [Internal] Factura #%1 ya estaba anulada en la nube.").arg(invoiceId));
            outcome = Reversal::alreadyVoided;
        } else {
            // The exact opposite of the upload. A sale of 25 paid as 10 and 15 with two methods
            // gives -25 on the total, -1 on the count, and -10 and -15 on the payment fields. The
            // caller must therefore pass the same amounts that were uploaded.
            CloudMap closure{{QStringLiteral("totalVenta"), RestValue::increment(-total)},
                             {QStringLiteral("cantidadFacturas"), RestValue::increment(-1)},
                             {QStringLiteral("ultimaActualizacion"), RestValue::serverTimestamp}};
            addPaymentIncrements(closure, payments, -1.0);
            std::vector<RestWrite> writes{
                RestWrite{closurePath, std::move(closure), true},
                RestWrite{salePath,
                          CloudMap{{QStringLiteral("anulada"), true},
                                   {QStringLiteral("anulada_en"), RestValue::serverTimestamp}},
                          true}};
            co_await CloudDocs::commit(std::move(writes), CloudDocs::kDefaultTimeout);
            _log(QStringLiteral("☁️ [Internal] ✅ Reversión de venta anulada aplicada."));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Released before any rethrow, so a failed reversal can be tried again instead of being
    // reported as busy.
    _reverting.remove(invoiceId);
    if (failure) std::rethrow_exception(failure);
    co_return outcome;
}

// Saves the void in the local queue, then tries to send it at once. Cloud failures during the
// reversal do not reach the caller: _sendQueuedVoid logs them and the entry waits for a retry.
QCoro::Task<void> CloudDocsSyncService::syncVoidInvoice(std::optional<QString> businessId, QString closureId,
                                                        qint64 invoiceId, std::vector<CloudPaymentLine> payments,
                                                        double total) {
    _log(QStringLiteral("☁️ [Internal] Entrando a syncVoidInvoice. ID: %1").arg(invoiceId));
    if (!businessId || businessId->trimmed().isEmpty()) {
        _log(QStringLiteral("☁️ [Internal] Abortando reversión: BusinessId nulo o vacío."));
        co_return;
    }
    // The entry carries everything the reversal needs, so a later retry does not depend on the
    // local sale record. Its field names must match those read in _sendQueuedVoid.
    Json lines = Json::array();
    for (const CloudPaymentLine& line : payments)
        lines.push_back(Json{{"method", cloud_json::text(line.method)}, {"amount", line.amount}});
    // Queued first, like a cash movement: a void that cannot be sent now is sent by the catch-up.
    Json entry{{"businessId", cloud_json::text(*businessId)},
               {"closureId", cloud_json::text(closureId)},
               {"invoiceId", invoiceId},
               {"payments", std::move(lines)},
               {"total", total}};
    const QString id = QString::number(invoiceId);
    // Keyed by invoice id, the same key _sendQueuedVoid uses to remove the entry. It must be saved
    // before the entry is moved into the send below.
    _voids.save(id, entry);
    if (!co_await CloudIdentity::ensureUser()) {
        _log(QStringLiteral("☁️ [Internal] Abortando reversión: sin uid de Firebase Auth."));
        co_return;
    }
    try {
        co_await _sendQueuedVoid(std::move(entry));
    } catch (const std::exception& error) {
        // Only an id the cloud cannot take gets here; it will never go through.
        _log(QStringLiteral("⚠️ Error revirtiendo venta anulada en CloudSyncService"), exceptionMessage(error));
        _voids.remove(id);
    }
}

// Applies one stored void and removes it from the queue once it is settled. Two kinds of failure
// are kept apart: an unusable entry throws, while a failed reversal is logged and leaves the entry
// queued.
QCoro::Task<void> CloudDocsSyncService::_sendQueuedVoid(Json entry) {
    // What cannot be read throws to the caller, which drops the entry.
    const QString businessId = cloud_json::textField(entry, "businessId");
    const QString closureId = cloud_json::textField(entry, "closureId");
    const qint64 invoiceId = cloud_json::integerField(entry, "invoiceId");
    const double total = cloud_json::numberField(entry, "total");
    std::vector<CloudPaymentLine> payments;
    const auto lines = entry.find("payments");
    // A missing list is an error, not an empty one: going on without payments would lower the
    // total and leave the payment fields unchanged.
    if (lines == entry.end() || !lines->is_array()) throw std::invalid_argument("\"payments\" no es una lista");
    for (const Json& line : *lines)
        payments.push_back(
            CloudPaymentLine{cloud_json::textField(line, "method"), cloud_json::numberField(line, "amount")});
    if (businessId.trimmed().isEmpty()) throw std::invalid_argument("\"businessId\" está vacío");
    // Called only for its exception; the path is discarded. It stands outside the try below on
    // purpose: inside it, a bad id would be logged as a passing failure and the entry would be
    // retried without end.
    saleClosurePath(businessId, closureId);                // throws for ids the cloud cannot take
    if (!co_await CloudIdentity::ensureUser()) co_return;  // stays queued
    try {
        const Reversal outcome = co_await _revertSale(businessId, closureId, invoiceId, std::move(payments), total);
        // Absent and alreadyVoided settle the void just as reverted does. With busy, another call
        // is still working and may fail, so the entry stays until an outcome is known.
        if (outcome != Reversal::busy) _voids.remove(QString::number(invoiceId));
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ Error revirtiendo venta anulada en CloudSyncService"), exceptionMessage(error));
        LogSink::warning(QStringLiteral("⚠️ Error revirtiendo venta anulada: ") + exceptionMessage(error));
    }
}

// Takes a list of voided sales out of the cloud and returns the ids that need no further work:
// reverted, already voided or never uploaded. Busy and failed ones are missing from the result, so
// the caller can try them again.
QCoro::Task<std::vector<qint64>> CloudDocsSyncService::revertVoidedSales(QString businessId,
                                                                         std::vector<PendingCloudSale> sales) {
    std::vector<qint64> done;
    if (sales.empty()) co_return done;
    if (!co_await CloudIdentity::ensureUser()) throw std::runtime_error(kNoUser.toStdString());
    // Grouped by closure so that one existence query covers all of a closure's sales. The pointers
    // refer to the by-value parameter, which outlives the awaits.
    std::vector<std::pair<QString, std::vector<const PendingCloudSale*>>> groups;
    QHash<QString, size_t> groupOf;
    for (const PendingCloudSale& sale : sales) {
        const QString key = saleClosureKey(sale.closureId);
        const auto found = groupOf.constFind(key);
        if (found == groupOf.cend()) {
            groupOf.insert(key, groups.size());
            groups.push_back({key, {&sale}});
        } else {
            groups[*found].second.push_back(&sale);
        }
    }
    for (const auto& [key, group] : groups) {
        const QString history =
            saleClosurePath(businessId, group.front()->closureId) + QStringLiteral("/historial_ventas");
        QStringList ids;
        for (const PendingCloudSale* sale : group) ids << QString::number(sale->id);
        const QSet<QString> present = co_await CloudDocs::existingIds(history, ids);
        for (const PendingCloudSale* sale : group) {
            // A sale that never reached the cloud has nothing to subtract, so it is done without a
            // call to _revertSale.
            if (!present.contains(QString::number(sale->id))) {
                done.push_back(sale->id);
                continue;
            }
            // Caught per sale, so one failed reversal does not stop the rest. An error from
            // existingIds is not caught here and ends the whole run; sales reverted before it come
            // back as alreadyVoided next time.
            try {
                const Reversal outcome =
                    co_await _revertSale(businessId, sale->closureId, sale->id, sale->paymentMethods, sale->total);
                if (outcome != Reversal::busy) done.push_back(sale->id);
            } catch (const std::exception& error) {
                _log(QStringLiteral("⚠️ Error revirtiendo venta anulada en CloudSyncService"),
                     exceptionMessage(error));
            }
        }
    }
    co_return done;
}

// Publishes how many uploads are still waiting on this side. It is best effort: without a cloud
// user, or on a failed write, it ends quietly and nothing is queued, so the figure stays old until
// the next report.
QCoro::Task<void> CloudDocsSyncService::reportPendingCount(QString businessId, qint64 count) {
    const std::optional<QString> uid = co_await CloudIdentity::ensureUser();
    if (!uid) co_return;
    try {
        // Kept inside the try so that an id the path builder rejects is ignored like a failed
        // write.
        const QString path = businessPath(businessId);
        CloudMap pending{{QStringLiteral("cantidad"), count},
                         {QStringLiteral("actualizado"), RestValue::serverTimestamp}};
        // Sends ownerUid along with the count, so the report does not depend on an earlier
        // _claimBusiness. It does not update _claimed either, and the next sale still makes its
        // own claim if none is cached.
        CloudMap data{{QStringLiteral("ownerUid"), *uid}, {QStringLiteral("envioPendiente"), std::move(pending)}};
        co_await CloudDocs::set(path, std::move(data), true);
    } catch (const std::exception&) {}
}
