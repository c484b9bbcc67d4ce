/*
 * Runs reads and writes against the shared app's document store, each with a time limit. Paths are
 * checked before the app is looked up, so a malformed one throws without reaching the store.
 * Writes become CloudStoreWrite values and go through commitWrites(), while reads call the store
 * directly. The watch functions wrap those same reads in a fetch callback and add a change
 * listener, so a watch repeats ordinary reads.
 */
#include "infrastructure/services/cloud/cloud_docs.h"

#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_timeout.h"

#include <QRegularExpression>
#include <algorithm>

using namespace std::chrono_literals;
using platform::CloudStoreWrite;

namespace {

// Documents sit at an even number of segments, collections at an odd one.
void checkPath(const QString& path, bool document) {
    // An empty path or a doubled, leading or trailing slash yields an empty segment, which
    // checkId() refuses. "negocios/7" has two segments and is a document;
    // "negocios/7/ventas_por_cierre" has three and is a collection.
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString& segment : segments) CloudDocs::checkId(segment);
    if ((segments.size() % 2 == 0) != document)
        throw CloudPathException((document ? QStringLiteral("La ruta no es de un documento: ")
                                           : QStringLiteral("La ruta no es de una colección: ")) +
                                 path);
}

CloudStoreWrite storeWrite(const RestWrite& write) {
    checkPath(write.path, true);
    return CloudStoreWrite{write.path, write.data,
                           write.merge ? CloudStoreWrite::Mode::merge : CloudStoreWrite::Mode::replace, std::nullopt};
}

QCoro::Task<void> commitWrites(std::vector<CloudStoreWrite> writes, std::chrono::milliseconds timeout) {
    // The coroutine frame keeps this shared pointer across the await, so the app outlives the wait
    // even if its other owners let go meanwhile.
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    const platform::CloudAbort abort;
    co_await withTimeout(app->store().commit(std::move(writes), abort), app->timers(), timeout, abort);
}

}  // namespace

bool CloudDocs::isValidId(const QString& id) {
    static const QRegularExpression reserved(QStringLiteral("^__.*__$"));
    // The limit counts UTF-8 bytes, not characters: "ñ" takes two, so 750 of them fit and 751 do
    // not.
    return !id.isEmpty() && !id.contains(QLatin1Char('/')) && id != QStringLiteral(".") && id != QStringLiteral("..") &&
           !reserved.match(id).hasMatch() && id.toUtf8().size() <= kMaxIdBytes;
}

void CloudDocs::checkId(const QString& id) {
    if (!isValidId(id))
        throw CloudPathException(QStringLiteral("Identificador no válido para la nube: \"") + id.left(80) +
                                 QStringLiteral("\""));
}

QString CloudDocs::path(const QStringList& segments) {
    for (const QString& segment : segments) checkId(segment);
    return segments.join(QLatin1Char('/'));
}

QCoro::Task<void> CloudDocs::set(QString path, platform::CloudMap data, bool merge) {
    std::vector<CloudStoreWrite> writes{storeWrite(RestWrite{path, std::move(data), merge})};
    co_await commitWrites(std::move(writes), kDefaultTimeout);
}

QCoro::Task<void> CloudDocs::update(QString path, platform::CloudMap data, std::chrono::milliseconds timeout) {
    checkPath(path, true);
    // The final `true` is mustExist: a missing document makes the commit fail instead of being
    // created from a few fields.
    std::vector<CloudStoreWrite> writes{CloudStoreWrite{path, std::move(data), CloudStoreWrite::Mode::update, true}};
    co_await commitWrites(std::move(writes), timeout);
}

QCoro::Task<std::optional<platform::CloudMap>> CloudDocs::get(QString path) {
    checkPath(path, true);
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    const platform::CloudAbort abort;
    co_return co_await withTimeout(app->store().get(path, abort), app->timers(), kDefaultTimeout, abort);
}

QCoro::Task<void> CloudDocs::commit(std::vector<RestWrite> writes, std::chrono::milliseconds timeout) {
    std::vector<CloudStoreWrite> converted;
    // All paths are converted before the commit, so one bad path throws with nothing sent. An
    // empty list then returns without needing an app.
    for (const RestWrite& write : writes) converted.push_back(storeWrite(write));
    if (converted.empty()) co_return;
    co_await commitWrites(std::move(converted), timeout);
}

QCoro::Task<bool> CloudDocs::createOnce(RestWrite created, std::vector<RestWrite> alongside,
                                        std::chrono::milliseconds timeout) {
    std::vector<CloudStoreWrite> writes{storeWrite(created)};
    // Overrides created.merge. Only this write carries a condition, but the commit is all or none,
    // so its failure also stops the writes in `alongside`.
    writes.front().mode = CloudStoreWrite::Mode::replace;
    writes.front().mustExist = false;
    for (const RestWrite& write : alongside) writes.push_back(storeWrite(write));
    try {
        co_await commitWrites(std::move(writes), timeout);
    } catch (const FirestoreRestException& error) {
        // The condition failed: the document was there, so nothing was written.
        if (error.status() == QStringLiteral("ALREADY_EXISTS") ||
            error.status() == QStringLiteral("FAILED_PRECONDITION"))
            co_return false;
        throw;
    }
    co_return true;
}

QCoro::Task<QSet<QString>> CloudDocs::existingIds(QString collectionPath, QStringList ids) {
    // Comes before the checks: an empty list gives an empty set even when the path is invalid.
    if (ids.isEmpty()) co_return QSet<QString>{};
    checkPath(collectionPath, false);
    for (const QString& id : ids) checkId(id);
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    const platform::CloudAbort abort;
    co_return co_await withTimeout(app->store().existingIds(collectionPath, ids, abort), app->timers(),
                                   kExistingIdsTimeout, abort);
}

QCoro::Task<std::vector<platform::CloudDocument>> CloudDocs::query(QString collectionPath,
                                                                   std::vector<platform::CloudFieldFilter> filters) {
    checkPath(collectionPath, false);
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    const platform::CloudAbort abort;
    co_return co_await withTimeout(app->store().query(collectionPath, std::move(filters), abort), app->timers(),
                                   kExistingIdsTimeout, abort);
}

QCoro::Task<std::vector<platform::CloudDocument>> CloudDocs::select(QString collectionPath,
                                                                    platform::CloudQuery query) {
    checkPath(collectionPath, false);
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    const platform::CloudAbort abort;
    co_return co_await withTimeout(app->store().select(collectionPath, std::move(query), abort), app->timers(),
                                   kExistingIdsTimeout, abort);
}

namespace {
// The store limits from the start of an order: the newest `count` are the
// first of the descending order, turned round.
QCoro::Task<std::vector<platform::CloudDocument>> selectLast(QString collectionPath, QString orderField, int count) {
    // With values 1 to 5 and a count of 2, the descending read gives 5, 4 and the reversal returns
    // 4, 5.
    platform::CloudQuery query;
    query.order = platform::CloudOrder{std::move(orderField), true};
    query.limit = count;
    std::vector<platform::CloudDocument> newestFirst = co_await CloudDocs::select(std::move(collectionPath), query);
    std::reverse(newestFirst.begin(), newestFirst.end());
    co_return newestFirst;
}

// The store of the app at the moment of the call, told of changes at `path`.
CloudPollingWatch::Listen listenerAt(const QString& path) {
    return [path](std::function<void()> changed) -> std::unique_ptr<platform::CloudListener> {
        // With no current app there is no listener, and the watch falls back to its periodic
        // timer. Only the path is captured, so no reference to an app is kept here.
        CloudApp* app = CloudApp::current();
        return app ? app->store().listen(path, std::move(changed)) : nullptr;
    };
}
}  // namespace

std::unique_ptr<CloudDocWatch> CloudDocs::watch(QString path) {
    // This is no coroutine, so a bad path throws at the call itself, not through a task. The watch
    // keeps a reference to the app's timers, which must outlive it.
    checkPath(path, true);
    CloudApp& app = CloudApp::require();
    auto fetch = [path]() -> QCoro::Task<std::optional<platform::CloudMap>> { return CloudDocs::get(path); };
    return std::make_unique<CloudDocWatch>(fetch, app.timers(), kPollInterval, listenerAt(path));
}

std::unique_ptr<CloudQueryWatch> CloudDocs::watchQuery(QString collectionPath,
                                                       std::vector<platform::CloudFieldFilter> filters) {
    checkPath(collectionPath, false);
    CloudApp& app = CloudApp::require();
    // The callback owns its copies, because it runs again for as long as the watch lives. The
    // listener gets only the collection path, so a change outside the filters can cause a read;
    // the watch then finds the same documents and emits nothing.
    auto fetch = [collectionPath, filters]() -> QCoro::Task<std::vector<platform::CloudDocument>> {
        return CloudDocs::query(collectionPath, filters);
    };
    return std::make_unique<CloudQueryWatch>(fetch, app.timers(), kPollInterval, listenerAt(collectionPath));
}

std::unique_ptr<CloudQueryWatch> CloudDocs::watchLast(QString collectionPath, QString orderField, int count) {
    checkPath(collectionPath, false);
    CloudApp& app = CloudApp::require();
    // Reads the whole tail each time: when a newer document enters, the oldest of the `count`
    // drops out and the full new list is emitted.
    auto fetch = [collectionPath, orderField, count]() -> QCoro::Task<std::vector<platform::CloudDocument>> {
        return selectLast(collectionPath, orderField, count);
    };
    return std::make_unique<CloudQueryWatch>(fetch, app.timers(), kPollInterval, listenerAt(collectionPath));
}
