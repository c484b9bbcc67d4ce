/*
 * Declares a cloud document store whose operations are coroutines: a caller awaits the returned
 * task and passes an abort handle with each request. Reads come as one document by path, as the
 * subset of ids that exist, or as lists by filters or by query; writes go together in one commit.
 * Options, token source and network manager are members, so calls on one store share them.
 */
#pragma once
// The document store over the vendor's public REST v1 protocol.

#include "platform/cloud_kit.h"

#include <QNetworkAccessManager>
#include <QUrl>

// Cannot be copied or moved, because it holds a QNetworkAccessManager by value.
class FirestoreRestStore final : public platform::CloudDocumentStore {
public:
    FirestoreRestStore(platform::CloudOptions options, platform::CloudTokenSource token);

    QCoro::Task<std::optional<platform::CloudMap>> get(QString path, platform::CloudAbort abort) override;
    QCoro::Task<void> commit(std::vector<platform::CloudStoreWrite> writes, platform::CloudAbort abort) override;
    QCoro::Task<QSet<QString>> existingIds(QString collectionPath, QStringList ids,
                                           platform::CloudAbort abort) override;
    QCoro::Task<std::vector<platform::CloudDocument>> query(QString collectionPath,
                                                            std::vector<platform::CloudFieldFilter> filters,
                                                            platform::CloudAbort abort) override;
    // Live snapshots of this store come from polling: it is told of no change.
    QCoro::Task<std::vector<platform::CloudDocument>> select(QString collectionPath, platform::CloudQuery query,
                                                             platform::CloudAbort abort) override;

private:
    // "projects/<p>/databases/(default)/documents"
    QString root() const;
    QUrl url(const QString& resource, const QString& suffix = {}) const;
    QCoro::Task<QByteArray> exchange(QUrl url, QByteArray verb, QByteArray body, platform::CloudAbort abort);
    // Unlike the public calls, this takes references: a coroutine frame does not copy what they
    // refer to, so both arguments must outlive the awaited task.
    QCoro::Task<std::vector<platform::CloudDocument>> runQuery(const QString& collectionPath,
                                                               const QByteArray& structuredQuery,
                                                               platform::CloudAbort abort);

    platform::CloudOptions _options;
    platform::CloudTokenSource _token;
    // Belongs to the thread that builds the store; requests have to be made from there.
    QNetworkAccessManager _network;
};
