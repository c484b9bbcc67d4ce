/*
 * Maps live queries over a business's device documents to MobileDevice lists, and writes answers
 * and the ownership claim back. Each write is tried up to three times; every failed try is logged
 * and followed by a wait on the shared CloudApp's timers. When there is no CloudApp to wait on,
 * the remaining tries are given up.
 */
#include "infrastructure/services/mobile/mobile_device_access_service.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/timer_wait.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "infrastructure/services/cloud/cloud_identity.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {
// Built outside the coroutines: GCC 12 cannot keep a braced list in one.
platform::CloudMap answer(const QString& state) {
    // The time of the answer is filled in by the server, so it does not depend on this desktop's
    // clock.
    return {{QStringLiteral("estado"), state}, {QStringLiteral("respondidoEn"), RestValue::serverTimestamp}};
}
QString businessPath(const QString& businessId) { return CloudDocs::path({QStringLiteral("negocios"), businessId}); }
platform::CloudMap claim(const QString& uid) {
    return {{QStringLiteral("ownerUid"), uid}, {QStringLiteral("aprobacionDispositivos"), true}};
}
}  // namespace

// The watch owns its query and passes failed and succeeded on unchanged. With `this` as the
// context object, the lambda is disconnected when the watch is destroyed.
MobileDeviceWatch::MobileDeviceWatch(std::unique_ptr<CloudQueryWatch> query, bool newestFirst)
    : _query(std::move(query)), _newestFirst(newestFirst) {
    connect(_query.get(), &CloudQueryWatch::failed, this, &MobileDeviceWatch::failed);
    connect(_query.get(), &CloudQueryWatch::succeeded, this, &MobileDeviceWatch::succeeded);
    connect(_query.get(), &CloudQueryWatch::documents, this, [this](const std::vector<platform::CloudDocument>& found) {
        std::vector<MobileDevice> mapped;
        for (const auto& document : found) {
            // Ids come from the phones: one that could not name a document is skipped.
            if (!CloudDocs::isValidId(document.id)) {
                LogSink::log(QStringLiteral("⚠️ Celular con identificador no válido, se ignora"));
                continue;
            }
            mapped.push_back(MobileDevice::fromData(document.id, document.data));
        }
        if (_newestFirst)
            std::stable_sort(mapped.begin(), mapped.end(), [](const MobileDevice& a, const MobileDevice& b) {
                // A missing time becomes the smallest value and so lands last: times 2000, none
                // and 5000 come out as 5000, 2000, none. The stable sort leaves equal times in the
                // query's order.
                const qint64 left = a.requestedAt ? a.requestedAt->toMSecsSinceEpoch() : LLONG_MIN;
                const qint64 right = b.requestedAt ? b.requestedAt->toMSecsSinceEpoch() : LLONG_MIN;
                return left > right;
            });
        // Stored before the signal goes out, so a slot that calls last() sees the same list it was
        // handed.
        _last = std::move(mapped);
        emit devices(_last);
    });
}

QString MobileDeviceAccessService::_devices(const QString& businessId) {
    return CloudDocs::path({QStringLiteral("negocios"), businessId, QStringLiteral("dispositivos")});
}

// The query carries no filter, and the sorting is done here after mapping, so devices without a
// request time are listed too.
std::unique_ptr<MobileDeviceWatch> MobileDeviceAccessService::watchAll(const QString& businessId) {
    return std::make_unique<MobileDeviceWatch>(CloudDocs::watchQuery(_devices(businessId), {}), true);
}

std::unique_ptr<MobileDeviceWatch> MobileDeviceAccessService::watchPending(const QString& businessId) {
    std::vector<platform::CloudFieldFilter> filters{
        {QStringLiteral("estado"), platform::CloudValue(MobileDevice::kPending)}};
    return std::make_unique<MobileDeviceWatch>(CloudDocs::watchQuery(_devices(businessId), filters), false);
}

QCoro::Task<bool> MobileDeviceAccessService::setStatus(QString businessId, QString deviceId, QString state) {
    const QString path = _devices(businessId) + QLatin1Char('/') + deviceId;
    // This stands outside the try: an exception from it would reach the caller and not count as a
    // failed attempt.
    CloudDocs::checkId(deviceId);
    for (int attempt = 1; attempt <= 3; ++attempt) {
        // The error text is carried out of the handler because C++ does not allow co_await inside
        // a catch block, and the wait comes after it.
        std::optional<QString> failure;
        try {
            co_await CloudDocs::update(path, answer(state));
            LogSink::log(QStringLiteral("📱 Celular ") + deviceId + QStringLiteral(" → ") + state);
            co_return true;
        } catch (const FirestoreRestException& error) {
            // The device's document is gone, so there is nothing left to answer and a retry would
            // not help.
            if (error.isNotFound()) co_return true;
            failure = exceptionMessage(error);
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
        }
        LogSink::log(QStringLiteral("⚠️ No se pudo responder al celular ") + deviceId, failure);
        const std::shared_ptr<CloudApp> app = CloudApp::shared();
        if (!app) co_return false;
        // The pause grows with the attempt: 2, 4, then 6 seconds. The last one also passes before
        // false is returned.
        co_await waitFor(app->timers(), std::chrono::seconds(2 * attempt));
    }
    co_return false;
}

QCoro::Task<void> MobileDeviceAccessService::enableApproval(QString businessId) {
    // Without a cloud user there is no uid to claim with, so nothing is written.
    const std::optional<QString> uid = co_await CloudIdentity::ensureUser();
    if (!uid) co_return;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        std::optional<QString> failure;
        try {
            // Every try sends the same values, so repeating one that did arrive changes nothing.
            co_await CloudDocs::set(businessPath(businessId), claim(*uid), true);
            co_return;
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
        }
        LogSink::log(QStringLiteral("⚠️ No se pudo activar la aprobación de celulares"), failure);
        const std::shared_ptr<CloudApp> app = CloudApp::shared();
        if (!app) co_return;
        co_await waitFor(app->timers(), 20s);
    }
}

#include "moc_mobile_device_access_service.cpp"
