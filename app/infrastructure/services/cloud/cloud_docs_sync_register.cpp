// The register: opening, closing report and its notice, cash movements and
// their personal-expense flags, the retries of the queues and the exit wait.
#include "core/app_error.h"
#include "core/timer_wait.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "infrastructure/services/cloud/cloud_docs_sync_service.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/cloud/cloud_json.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

using namespace std::chrono_literals;
using platform::CloudMap;
using platform::CloudTimestamp;

namespace {

// Throws CloudPathException for ids the cloud cannot take.
QString registerClosurePath(const QString& businessId, qint64 closureId) {
    // Business "7" and closure 12 give "negocios/7/ventas_por_cierre/cierre_12". Four segments
    // make it a document path, and adding "movimientos" and an id keeps the number even.
    return CloudDocs::path({QStringLiteral("negocios"), businessId, QStringLiteral("ventas_por_cierre"),
                            QStringLiteral("cierre_") + QString::number(closureId)});
}

bool isBlank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

}  // namespace

QCoro::Task<QString> CloudDocsSyncService::_closurePath(std::optional<QString> businessId, qint64 closureId) {
    // An empty path means "not now", not an error: there is no business or no cloud user. The
    // senders then return without touching their queue, so the entry waits for a later retry. An
    // invalid id or a failed write throws instead.
    if (isBlank(businessId)) co_return QString();
    const std::optional<QString> uid = co_await CloudIdentity::ensureUser();
    if (!uid) co_return QString();
    const QString path = registerClosurePath(*businessId, closureId);
    const QString business = CloudDocs::path({QStringLiteral("negocios"), *businessId});
    // Merged, so the other fields of the business document stay. The write is awaited before the
    // path is returned, so callers write beneath a business document that already names its owner.
    CloudMap owner{{QStringLiteral("ownerUid"), *uid}};
    co_await CloudDocs::set(business, std::move(owner), true);
    co_return path;
}

QCoro::Task<void> CloudDocsSyncService::syncClosureOpened(std::optional<QString> businessId, qint64 closureId,
                                                          double openingAmount) {
    // Queued like the closing, so that an opening made offline still reaches the phone.
    if (businessId)
        _openings.save(QString::number(closureId),
                       Json{{"businessId", cloud_json::text(*businessId)},
                            {"openingAmount", openingAmount},
                            {"at", cloud_json::text(cloud_json::isoText(_setup.clock->now()))}});
    // The direct send passes no opening time and so takes the server's clock. A retry passes the
    // stored "at", because by then the server's time would be too late.
    co_await _sendClosureOpening(std::move(businessId), closureId, openingAmount, std::nullopt, false);
}

QCoro::Task<void> CloudDocsSyncService::_sendClosureOpening(std::optional<QString> businessId, qint64 closureId,
                                                            double openingAmount, std::optional<QDateTime> openedAt,
                                                            bool closed) {
    // Everything that can throw sits inside this block, so neither the direct call nor the retry
    // sees a failed send. The entry leaves _openings only after the write has succeeded.
    try {
        const QString path = co_await _closurePath(businessId, closureId);
        if (path.isEmpty()) co_return;
        // The zero increments create both totals at 0 in a new document and leave existing ones
        // alone: if sales of 150 arrived before a delayed opening, the total stays 150. Writing a
        // plain 0 would erase them.
        CloudMap data{
            {QStringLiteral("idCierre"), QString::number(closureId)},
            {QStringLiteral("montoApertura"), openingAmount},
            {QStringLiteral("fechaApertura"), openedAt ? platform::CloudValue(CloudTimestamp::fromDateTime(*openedAt))
                                                       : platform::CloudValue(RestValue::serverTimestamp)},
            {QStringLiteral("ultimaActualizacion"), RestValue::serverTimestamp},
            {QStringLiteral("totalVenta"), RestValue::increment(0.0)},
            {QStringLiteral("cantidadFacturas"), RestValue::increment(0)}};
        // A late opening must not open again a closure whose closing arrived.
        if (!closed) {
            data[QStringLiteral("abierto")] = true;
            data[QStringLiteral("cerrado")] = false;
        }
        // Merging matters when the opening arrives last: the report, closing time and movement
        // totals already in the document must survive.
        co_await CloudDocs::set(path, std::move(data), true);
        _openings.remove(QString::number(closureId));
        _log(QStringLiteral("☁️ Apertura de caja #%1 enviada a la app móvil.").arg(closureId));
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ No se pudo enviar la apertura de caja #%1").arg(closureId),
             exceptionMessage(error));
    }
}

QCoro::Task<void> CloudDocsSyncService::syncClosureReport(std::optional<QString> businessId, qint64 closureId,
                                                          Json report) {
    // Marks an opening that is still queued, so that its retry leaves out the open and closed
    // fields. Done before the report is sent, since a retry may run during that wait.
    _openings.update(QString::number(closureId), [](Json& opening) { opening["closed"] = true; });
    // Stored before the first attempt: a failed or interrupted send finds its report here again.
    // The queue gets a copy because the report itself is moved into the sender below.
    if (businessId)
        _reports.save(QString::number(closureId),
                      Json{{"businessId", cloud_json::text(*businessId)}, {"report", report}});
    co_await _sendClosureReport(std::move(businessId), closureId, std::move(report));
}

QCoro::Task<void> CloudDocsSyncService::_sendClosureReport(std::optional<QString> businessId, qint64 closureId,
                                                           Json report) {
    // From here until finish() the send counts as running, which is what flushPending() waits for.
    // finish() is called by hand, so each path must reach the end of the method: return early
    // between the two and the count stays raised.
    const std::function<void()> finish = _inFlight.track();
    try {
        const QString path = co_await _closurePath(businessId, closureId);
        if (!path.isEmpty()) {
            CloudMap data{{QStringLiteral("idCierre"), QString::number(closureId)},
                          {QStringLiteral("abierto"), false},
                          {QStringLiteral("cerrado"), true},
                          {QStringLiteral("fechaCierre"), RestValue::serverTimestamp},
                          {QStringLiteral("ultimaActualizacion"), RestValue::serverTimestamp},
                          {QStringLiteral("reporte"), cloud_json::toCloudValue(report)}};
            co_await CloudDocs::set(path, std::move(data), true);
            _reports.remove(QString::number(closureId));
            _log(QStringLiteral("☁️ Reporte del cierre #%1 enviado a la app móvil.").arg(closureId));
            // Without a readable "closedAt" the notice takes the current time as the closing time,
            // and so does not count as expired.
            std::optional<QDateTime> closedAt;
            if (report.is_object())
                if (const auto found = report.find("closedAt"); found != report.end())
                    closedAt = cloud_json::parseDateTime(*found);
            // Started but not awaited: the report is already stored, and the notice's retries must
            // not hold up finish() and with it the exit. The notice takes its arguments by value,
            // since this frame ends first.
            _notifyClosureClosed(*businessId, closureId, closedAt);
        }
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ Reporte del cierre #%1 quedó pendiente de envío").arg(closureId),
             exceptionMessage(error));
    }
    finish();
}

QCoro::Task<void> CloudDocsSyncService::_notifyClosureClosed(QString businessId, qint64 closureId,
                                                             std::optional<QDateTime> closedAt) {
    // Nobody awaits this notice and its retries wait for seconds: the service
    // may be gone by then, so after every wait it checks that it still lives.
    const std::weak_ptr<void> alive = _alive;
    // Taken from _setup before the first wait, while the service surely lives. `call` is a copy so
    // that the function object lasts through its own await even when the service goes. The timers
    // are only referenced and must outlive the notice.
    Timers& timers = *_setup.timers;
    const FunctionCall call = _setup.callFunction;
    const QDateTime now = _setup.clock->now();
    const QDateTime closing = closedAt.value_or(now);
    // Compares local calendar days, not hours. A closing at 23:50 announced at 00:10 is expired
    // after twenty minutes; one at 08:00 announced at 20:00 is not. `now` is read once, so all
    // attempts send the same answer.
    const bool expired = closing.toLocalTime().date() != now.toLocalTime().date();
    // Three attempts: at once, 5 s after the first failure and 20 s after the second. The first
    // success returns; after a third failure the notice is given up, as no queue holds it.
    static constexpr std::chrono::milliseconds kWaits[] = {0ms, 5s, 20s};
    for (const std::chrono::milliseconds wait : kWaits) {
        co_await waitFor(timers, wait);
        if (alive.expired()) co_return;
        std::optional<QString> failure;
        try {
            Json data{{"businessId", cloud_json::text(businessId)}, {"closureId", closureId}, {"expired", expired}};
            co_await call(QStringLiteral("notifyClosureClosed"), std::move(data), 20s);
            co_return;
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
        }
        // The call may have taken up to its 20 s limit, so the service is checked again before
        // _log uses it. The error text waits in a local until then.
        if (alive.expired()) co_return;
        _log(QStringLiteral("⚠️ No se pudo avisar el cierre #%1 a la app móvil").arg(closureId), failure);
    }
}

QCoro::Task<void> CloudDocsSyncService::syncCashMovement(std::optional<QString> businessId, qint64 closureId,
                                                         qint64 movementId, QString type, double amount, QString method,
                                                         std::optional<QString> description,
                                                         std::optional<QString> user, bool personalExpense,
                                                         std::optional<QDateTime> at) {
    // Holds all that a retry needs. The time is fixed here, so a movement made offline at 10:00
    // and sent at 15:00 is still dated 10:00.
    Json entry{{"businessId", cloud_json::optionalText(businessId)},
               {"closureId", closureId},
               {"movementId", movementId},
               {"type", cloud_json::text(type)},
               {"amount", amount},
               {"method", cloud_json::text(method)},
               {"description", cloud_json::optionalText(description)},
               {"user", cloud_json::optionalText(user)},
               {"at", cloud_json::text(cloud_json::isoText(at.value_or(_setup.clock->now())))},
               {"personalExpense", personalExpense}};
    const QString id = QString::number(movementId);
    _movements.save(id, entry);
    try {
        co_await _sendCashMovement(std::move(entry));
    } catch (const std::exception& error) {
        // Only an id the cloud cannot take gets here; it will never go through.
        _log(QStringLiteral("⚠️ Movimiento de caja #%1 quedó pendiente de envío").arg(movementId),
             exceptionMessage(error));
        _movements.remove(id);
    }
}

QCoro::Task<void> CloudDocsSyncService::_sendCashMovement(Json entry) {
    const std::optional<QString> businessId = cloud_json::optionalTextField(entry, "businessId");
    const qint64 closureId = cloud_json::integerField(entry, "closureId");
    const qint64 movementId = cloud_json::integerField(entry, "movementId");
    const QString type = cloud_json::textField(entry, "type");
    const QString method = cloud_json::textField(entry, "method");
    const double amount = cloud_json::numberField(entry, "amount");
    const std::optional<QString> description = cloud_json::optionalTextField(entry, "description");
    const std::optional<QString> user = cloud_json::optionalTextField(entry, "user");
    const auto atField = entry.find("at");
    // A missing or unreadable time falls back to the present instead of discarding the movement.
    const QDateTime at =
        (atField != entry.end() ? cloud_json::parseDateTime(*atField) : std::nullopt).value_or(_setup.clock->now());
    const auto flagField = entry.find("personalExpense");
    // Only the JSON boolean true sets the flag; a missing field, the number 1 or the text "true"
    // count as false.
    const bool personalExpense = flagField != entry.end() && *flagField == Json(true);
    // Called only for its exception; the path is dropped. Outside the try block a bad id reaches
    // the caller, which removes the entry. Inside, it would be logged as pending and retried
    // without end. A blank business passes, since it merely yields an empty path later.
    if (!isBlank(businessId)) registerClosurePath(*businessId, closureId);

    // Tracking starts after the checks that may throw, since an exception there would skip
    // finish() and leave the count raised.
    const std::function<void()> finish = _inFlight.track();
    try {
        const QString path = co_await _closurePath(businessId, closureId);
        if (!path.isEmpty()) {
            const QString lowered = type.toLower();
            // Anything that contains neither word is a withdrawal. "ADD" and "Ingreso" count as
            // income whatever their case.
            const bool income = lowered.contains(QStringLiteral("add")) || lowered.contains(QStringLiteral("ingreso"));
            // The direction comes from the type alone, so the sign is dropped: a withdrawal of -50
            // is stored as 50 and adds 50 to totalRetiros.
            const double magnitude = std::fabs(amount);
            CloudMap movement{{QStringLiteral("tipo"), income ? QStringLiteral("ingreso") : QStringLiteral("retiro")},
                              {QStringLiteral("monto"), magnitude},
                              {QStringLiteral("metodo"), method},
                              {QStringLiteral("descripcion"), description.value_or(QString())},
                              {QStringLiteral("usuario"), user.value_or(QString())},
                              {QStringLiteral("fecha"), CloudTimestamp::fromDateTime(at)}};
            if (!income) movement[QStringLiteral("gastoPersonal")] = personalExpense;
            CloudMap closure{{QStringLiteral("idCierre"), QString::number(closureId)},
                             {income ? QStringLiteral("totalIngresos") : QStringLiteral("totalRetiros"),
                              RestValue::increment(magnitude)},
                             {QStringLiteral("ultimaActualizacion"), RestValue::serverTimestamp}};
            RestWrite created{path + QStringLiteral("/movimientos/") + QString::number(movementId), std::move(movement),
                              false};
            // The merge lets a movement arrive before its opening: the closure document is then
            // created with this total alone, and the opening's merge fills in the rest.
            std::vector<RestWrite> alongside{RestWrite{path, std::move(closure), true}};
            // Created once: a movement sent twice is counted once.
            co_await CloudDocs::createOnce(std::move(created), std::move(alongside), 20s);
            // Also reached when createOnce() answers false. Say a withdrawal of 50 was stored but
            // its reply timed out: the retry finds the document, writes nothing, and the total
            // stays at 50 while the entry leaves the queue.
            _movements.remove(QString::number(movementId));
        }
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ Movimiento de caja #%1 quedó pendiente de envío").arg(movementId),
             exceptionMessage(error));
    }
    finish();
}

QCoro::Task<void> CloudDocsSyncService::syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                                                bool personalExpense) {
    const QString id = QString::number(movementId);
    // The flag is recorded twice because the movement may be on either side. If still queued, it
    // goes up with the new value; if already in the cloud, the entry in _flags corrects it.
    _movements.update(id, [personalExpense](Json& movement) { movement["personalExpense"] = personalExpense; });
    Json entry{{"businessId", cloud_json::text(businessId)},
               {"closureId", closureId},
               {"movementId", movementId},
               {"value", personalExpense}};
    _flags.save(id, entry);
    try {
        co_await _sendPersonalExpenseFlag(std::move(entry));
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ Marca de gasto personal del retiro #%1 quedó pendiente").arg(movementId),
             exceptionMessage(error));
        // Reached only by an exception from before the sender's own try block, such as an invalid
        // id, which no retry can cure.
        _flags.remove(id);
    }
}

QCoro::Task<void> CloudDocsSyncService::_sendPersonalExpenseFlag(Json entry) {
    const std::optional<QString> businessId = cloud_json::optionalTextField(entry, "businessId");
    const qint64 closureId = cloud_json::integerField(entry, "closureId");
    const qint64 movementId = cloud_json::integerField(entry, "movementId");
    const auto valueField = entry.find("value");
    const bool value = valueField != entry.end() && *valueField == Json(true);
    // As for movements, a bad id must throw before tracking starts, so that the entry is dropped
    // and not retried.
    if (!isBlank(businessId)) registerClosurePath(*businessId, closureId);

    const QString id = QString::number(movementId);
    const std::function<void()> finish = _inFlight.track();
    try {
        const QString path = co_await _closurePath(businessId, closureId);
        if (!path.isEmpty()) {
            CloudMap data{{QStringLiteral("gastoPersonal"), value}};
            // An update, not a merge: merging would create a movement holding nothing but the
            // flag, and createOnce() would later take the real movement for already sent and never
            // count its amount.
            co_await CloudDocs::update(path + QStringLiteral("/movimientos/") + id, std::move(data), 15s);
            _flags.remove(id);
        }
    } catch (const FirestoreRestException& error) {
        // Not there: the queued movement carries the flag itself.
        if (error.isNotFound()) _flags.remove(id);
    } catch (const std::exception& error) {
        _log(QStringLiteral("⚠️ Marca de gasto personal del retiro #%1 quedó pendiente").arg(movementId),
             exceptionMessage(error));
    }
    finish();
}

QCoro::Task<void> CloudDocsSyncService::_retryPendingMap(
    CloudPendingQueue& queue, QString failureLine, std::function<QCoro::Task<void>(QString id, Json entry)> send) {
    queue.beginRun();
    try {
        // A copy of the queue's content, so the senders can remove entries during the awaits
        // without disturbing the iterator. Entries go out one after another, in key order.
        const std::optional<Json> value = queue.read();
        if (value) {
            for (auto it = value->begin(); it != value->end(); ++it) {
                const QString id = QString::fromStdString(it.key());
                try {
                    // The register's senders catch failed sends themselves and leave the entry
                    // queued. What they throw concerns the entry itself, so it is removed and the
                    // loop goes on: one bad entry does not block those behind it.
                    co_await send(id, it.value());
                } catch (const std::exception& error) {
                    _log(QStringLiteral("⚠️ Se descartó una entrada ilegible de ") + queue.key() +
                             QStringLiteral(" (") + id + QStringLiteral(")"),
                         exceptionMessage(error));
                    queue.remove(id);
                }
            }
        }
    } catch (const std::exception& error) {
        // The value cannot be read at all: it stays as stored.
        _log(failureLine, exceptionMessage(error));
    }
    // Reached after a failed read too, because both catch blocks end here, so each beginRun() gets
    // its endRun().
    queue.endRun();
}

QCoro::Task<void> CloudDocsSyncService::retryPendingClosureReports() {
    // Openings first: a closing sent in the same run then has the last word.
    co_await _retryPendingMap(_openings, QStringLiteral("⚠️ No se pudieron reintentar las aperturas de caja"),
                              [this](QString id, Json entry) -> QCoro::Task<void> {
                                  // Keys are written with QString::number(), so "12" gives 12. A
                                  // key such as "abc" throws before any send starts, and
                                  // _retryPendingMap() discards that entry.
                                  bool number = false;
                                  const qint64 closureId = id.toLongLong(&number);
                                  if (!number) throw std::invalid_argument("la clave no es un número de cierre");
                                  const QString businessId = cloud_json::textField(entry, "businessId");
                                  const double amount = cloud_json::numberField(entry, "openingAmount");
                                  const auto at = entry.find("at");
                                  const std::optional<QDateTime> openedAt =
                                      at != entry.end() ? cloud_json::parseDateTime(*at) : std::nullopt;
                                  const auto closed = entry.find("closed");
                                  // The lambda is no coroutine: it reads the entry, hands the
                                  // values over and returns the sender's task, so nothing refers
                                  // to `entry` once it ends.
                                  return _sendClosureOpening(businessId, closureId, amount, openedAt,
                                                             closed != entry.end() && *closed == Json(true));
                              });
    co_await _retryPendingMap(_reports, QStringLiteral("⚠️ No se pudieron reintentar los reportes de cierre"),
                              [this](QString id, Json entry) -> QCoro::Task<void> {
                                  bool number = false;
                                  const qint64 closureId = id.toLongLong(&number);
                                  if (!number) throw std::invalid_argument("la clave no es un número de cierre");
                                  const std::optional<QString> businessId =
                                      cloud_json::optionalTextField(entry, "businessId");
                                  const auto report = entry.find("report");
                                  // A report that is not an object can never be sent as one, so
                                  // the exception drops it from the queue.
                                  if (report == entry.end() || !report->is_object())
                                      throw std::invalid_argument("\"report\" no es un objeto");
                                  return _sendClosureReport(businessId, closureId, *report);
                              });
}

QCoro::Task<void> CloudDocsSyncService::retryPendingCashMovements() {
    // Movements before flags: a flag whose movement is created in this run then finds its
    // document. The other way round it would meet "not found" and be dropped, leaving the value to
    // the movement alone.
    co_await _retryPendingMap(
        _movements, QStringLiteral("⚠️ No se pudieron reintentar envíos de caja (") + kPendingCashMovements + u')',
        [this](QString, Json entry) { return _sendCashMovement(std::move(entry)); });
    co_await _retryPendingMap(
        _flags, QStringLiteral("⚠️ No se pudieron reintentar envíos de caja (") + kPendingExpenseFlags + u')',
        [this](QString, Json entry) { return _sendPersonalExpenseFlag(std::move(entry)); });
}

QCoro::Task<void> CloudDocsSyncService::retryPendingVoidedInvoices() {
    co_await _retryPendingMap(_voids, QStringLiteral("⚠️ No se pudieron reintentar las anulaciones pendientes"),
                              [this](QString, Json entry) { return _sendQueuedVoid(std::move(entry)); });
}

QCoro::Task<void> CloudDocsSyncService::flushPending() {
    // Counts sends between track() and finish(): reports, movements and flags, but neither
    // openings nor the closing notice. The wait is bounded by kFlushLimit. A send still unfinished
    // then keeps its queue entry, since removal follows success.
    const int running = _inFlight.running();
    if (running == 0) co_return;
    _log(QStringLiteral("☁️ Esperando %1 envío(s) de caja antes de salir…").arg(running));
    co_await _inFlight.waitAll(kFlushLimit);
}
