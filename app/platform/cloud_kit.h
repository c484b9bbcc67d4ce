#pragma once
// The cloud kit: a document store and an anonymous identity, reached over the
// vendor's public REST protocol by the plugins and kept in memory by the
// tests. Header-only (see plugin_registry.h).

#include "platform/cloud_value.h"

#include <qcoro/qcorotask.h>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// The error of the document store: its status text ("NOT_FOUND",
// "ALREADY_EXISTS", "UNAVAILABLE", …) and a message without secrets.
class FirestoreRestException : public std::runtime_error {
public:
    FirestoreRestException(QString status, QString message, int httpStatus = 0)
        : std::runtime_error((status + QStringLiteral(" - ") + message).toStdString()),
          _status(std::move(status)),
          _message(std::move(message)),
          _httpStatus(httpStatus) {}

    const QString& status() const { return _status; }
    const QString& message() const { return _message; }
    int httpStatus() const { return _httpStatus; }
    bool isNotFound() const { return _status == QStringLiteral("NOT_FOUND"); }
    // The store's code text: "NOT_FOUND" reads "not-found".
    QString code() const { return _status.toLower().replace(QLatin1Char('_'), QLatin1Char('-')); }

private:
    QString _status;
    QString _message;
    int _httpStatus;
};

namespace platform {

// Handed to an operation by its waiter: once the waiter gives up (its
// time-out won), the operation's requests are aborted, so that their
// connections serve the next requests at once. Copies share one state.
class CloudAbort {
public:
    CloudAbort() : _state(std::make_shared<State>()) {}

    bool aborted() const { return _state->aborted; }
    // `stop` runs on the abort (at once when it came already) while the
    // returned ticket lives.
    std::shared_ptr<void> onAbort(std::function<void()> stop) const {
        auto held = std::make_shared<std::function<void()>>(std::move(stop));
        if (_state->aborted) {
            (*held)();
            return held;
        }
        _state->stops.push_back(held);
        return held;
    }
    void abort() const {
        if (_state->aborted) return;
        _state->aborted = true;
        // A stop may end the operation and drop its own ticket: each is held while it runs.
        const std::vector<std::weak_ptr<std::function<void()>>> stops = std::move(_state->stops);
        for (const auto& weak : stops)
            if (const auto stop = weak.lock()) (*stop)();
    }

private:
    struct State {
        bool aborted = false;
        std::vector<std::weak_ptr<std::function<void()>>> stops;
    };
    std::shared_ptr<State> _state;
};

// Where the cloud is, read from the installation's configuration.
struct CloudOptions {
    QString projectId;
    QString apiKey;
    QString firestoreBaseUrl;
    QString identityBaseUrl;
    QString secureTokenBaseUrl;
    QString functionsBaseUrl;  // empty: functions are off
};

// One write of an atomic commit. Transforms may stand at any map depth.
struct CloudStoreWrite {
    enum class Mode {
        replace,  // the document becomes the data
        merge,    // only the data's leaf fields change
        update    // the data's top-level fields are replaced; the document must exist
    };
    QString path;
    CloudMap data;
    Mode mode = Mode::replace;
    // Must the document exist (true) or be absent (false) for the commit to go through?
    std::optional<bool> mustExist;
};

struct CloudDocument {
    QString id;
    CloudMap data;
};

// An equality condition on a top-level field.
struct CloudFieldFilter {
    QString field;
    CloudValue value;
};

// A field whose value is one of `values` (at most 30 of them).
struct CloudInFilter {
    QString field{};
    CloudList values{};
};

// The order of a query's answer; documents without the field are left out.
struct CloudOrder {
    QString field{};
    bool descending = false;
};

// A query over one collection: equality and "in" conditions on top-level
// fields, an order and a limit.
struct CloudQuery {
    std::vector<CloudFieldFilter> equal{};
    std::vector<CloudInFilter> in{};
    std::optional<CloudOrder> order{};
    std::optional<int> limit{};
};

// Told of changes while it lives; dropping it stops it.
class CloudListener {
public:
    virtual ~CloudListener() = default;
};

class CloudDocumentStore {
public:
    virtual ~CloudDocumentStore() = default;
    // Absent when the document does not exist.
    // Each operation ends its requests when `abort` comes.
    virtual QCoro::Task<std::optional<CloudMap>> get(QString path, CloudAbort abort = {}) = 0;
    // All or nothing; a failed condition fails the whole commit.
    virtual QCoro::Task<void> commit(std::vector<CloudStoreWrite> writes, CloudAbort abort = {}) = 0;
    // Which of `ids` exist in the collection (at most 30 at a time).
    virtual QCoro::Task<QSet<QString>> existingIds(QString collectionPath, QStringList ids, CloudAbort abort = {}) = 0;
    virtual QCoro::Task<std::vector<CloudDocument>> query(QString collectionPath, std::vector<CloudFieldFilter> filters,
                                                          CloudAbort abort = {}) = 0;
    virtual QCoro::Task<std::vector<CloudDocument>> select(QString collectionPath, CloudQuery query,
                                                           CloudAbort abort = {}) = 0;
    // A store that learns of its own changes calls `changed` after each one
    // at `path` (a document, or any document of a collection); a store that
    // cannot gives none and its watches poll.
    virtual std::unique_ptr<CloudListener> listen(QString path, std::function<void()> changed) {
        (void)path;
        (void)changed;
        return nullptr;
    }
};

// An anonymous user's credentials as the identity service hands them out.
struct CloudCredentials {
    QString uid;
    QString idToken;
    QString refreshToken;
    qint64 expiresInSeconds = 0;
};

class CloudAuthService {
public:
    virtual ~CloudAuthService() = default;
    virtual QCoro::Task<CloudCredentials> signUpAnonymously(CloudAbort abort = {}) = 0;
    virtual QCoro::Task<CloudCredentials> refresh(QString refreshToken, CloudAbort abort = {}) = 0;
};

// Gives the current user's ID token, or none when nobody is signed in.
using CloudTokenSource = std::function<QCoro::Task<std::optional<QString>>()>;

// What the cloud plugins register.
class CloudStoreFactory {
public:
    static constexpr const char* kInterfaceName = "cloud_firestore";
    virtual ~CloudStoreFactory() = default;
    virtual std::shared_ptr<CloudDocumentStore> create(const CloudOptions& options, CloudTokenSource token) = 0;
};

class CloudAuthFactory {
public:
    static constexpr const char* kInterfaceName = "cloud_auth";
    virtual ~CloudAuthFactory() = default;
    virtual std::shared_ptr<CloudAuthService> create(const CloudOptions& options) = 0;
};

}  // namespace platform
