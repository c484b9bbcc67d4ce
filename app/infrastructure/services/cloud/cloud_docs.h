#pragma once
// The facade over the cloud document store. Paths alternate collection and
// document names separated by "/". Every operation but the watches waits a
// limited time; a time-out ends the wait, not the operation.

#include "infrastructure/services/cloud/cloud_doc_watch.h"
#include "infrastructure/services/cloud/rest_value.h"
#include "platform/cloud_kit.h"

#include <qcoro/qcorotask.h>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CloudDocs {
public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{15'000};
    static constexpr std::chrono::milliseconds kExistingIdsTimeout{20'000};
    static constexpr std::chrono::milliseconds kPollInterval{5'000};
    static constexpr qsizetype kMaxIdBytes = 1500;

    static QCoro::Task<void> set(QString path, platform::CloudMap data, bool merge = false);
    // The document must exist; its named top-level fields are replaced.
    static QCoro::Task<void> update(QString path, platform::CloudMap data,
                                    std::chrono::milliseconds timeout = kDefaultTimeout);
    // None when the document does not exist.
    static QCoro::Task<std::optional<platform::CloudMap>> get(QString path);
    // All writes or none.
    static QCoro::Task<void> commit(std::vector<RestWrite> writes, std::chrono::milliseconds timeout);
    // Creates `created` only when it does not exist yet, together with `alongside`
    // in one commit; false (and nothing written) when it was already there.
    static QCoro::Task<bool> createOnce(RestWrite created, std::vector<RestWrite> alongside,
                                        std::chrono::milliseconds timeout);
    // Which of `ids` exist in the collection; no request for an empty list.
    static QCoro::Task<QSet<QString>> existingIds(QString collectionPath, QStringList ids);
    // The documents whose top-level fields equal the filters'.
    static QCoro::Task<std::vector<platform::CloudDocument>> query(QString collectionPath,
                                                                   std::vector<platform::CloudFieldFilter> filters);

    // Equality and "in" conditions, an order and a limit.
    static QCoro::Task<std::vector<platform::CloudDocument>> select(QString collectionPath, platform::CloudQuery query);

    // Emits the document at once and after every change.
    static std::unique_ptr<CloudDocWatch> watch(QString path);
    static std::unique_ptr<CloudQueryWatch> watchQuery(QString collectionPath,
                                                       std::vector<platform::CloudFieldFilter> filters);
    // The last `count` documents by `orderField` ascending (those without the
    // field left out), oldest first.
    static std::unique_ptr<CloudQueryWatch> watchLast(QString collectionPath, QString orderField, int count);

    // A value put into a path as one id: not empty, no "/", not "." or "..",
    // not "__…__", at most 1,500 bytes.
    static bool isValidId(const QString& id);
    // Throws CloudPathException for an id that is not valid.
    static void checkId(const QString& id);
    // Joins ids into a path, checking each.
    static QString path(const QStringList& segments);
};
