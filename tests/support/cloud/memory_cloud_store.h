#pragma once
// The document store in memory, with the REST store's semantics: masks,
// transforms at any map depth, conditions, all-or-nothing commits. Server
// time comes from the injected clock. Tests inject failures and silences.

#include "core/clock.h"
#include "platform/cloud_kit.h"

#include <QSet>
#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace test_support {

class MemoryCloudStore final : public platform::CloudDocumentStore {
public:
    // A write as the REST protocol carries it: fields, an optional mask of
    // field paths, transforms by path, and a condition.
    struct MaskedWrite {
        QString path;
        platform::CloudMap fields;
        std::optional<std::vector<QStringList>> mask;
        std::vector<std::pair<QStringList, platform::CloudTransform>> transforms;
        std::optional<bool> mustExist;
    };

    explicit MemoryCloudStore(const Clock& clock = Clock::system()) : _clock(clock) {}

    // Answers in memory: an abort has nothing to end.
    QCoro::Task<std::optional<platform::CloudMap>> get(QString path, platform::CloudAbort = {}) override;
    QCoro::Task<void> commit(std::vector<platform::CloudStoreWrite> writes, platform::CloudAbort = {}) override;
    QCoro::Task<QSet<QString>> existingIds(QString collectionPath, QStringList ids, platform::CloudAbort = {}) override;
    QCoro::Task<std::vector<platform::CloudDocument>> query(QString collectionPath,
                                                            std::vector<platform::CloudFieldFilter> filters,
                                                            platform::CloudAbort = {}) override;
    QCoro::Task<std::vector<platform::CloudDocument>> select(QString collectionPath, platform::CloudQuery query,
                                                             platform::CloudAbort = {}) override;
    // Told at once of every change: the watches over this store push.
    std::unique_ptr<platform::CloudListener> listen(QString path, std::function<void()> changed) override;

    // The same operations at once, without injected failures or silences.
    std::optional<platform::CloudMap> read(const QString& path) const;
    void apply(const std::vector<MaskedWrite>& writes);  // throws FirestoreRestException
    std::vector<platform::CloudDocument> find(const QString& collectionPath,
                                              const std::vector<platform::CloudFieldFilter>& filters) const;
    std::vector<platform::CloudDocument> find(const QString& collectionPath, const platform::CloudQuery& query) const;
    static MaskedWrite masked(const platform::CloudStoreWrite& write);
    // The store's order of two values: null, booleans, numbers, timestamps, texts.
    static int compare(const platform::CloudValue& a, const platform::CloudValue& b);

    void put(const QString& path, platform::CloudMap data);
    void remove(const QString& path);
    const std::map<QString, platform::CloudMap>& documents() const { return _documents; }

    // The next operation fails with `error`.
    void failNext(FirestoreRestException error) { _failures.push_back(std::move(error)); }
    // Commits that write to `path` fail as the store's rules would refuse them.
    void refuseWritesTo(const QString& path) { _refused.insert(path); }
    // Operations wait until `speak()`.
    void silence() { _silent = true; }
    void speak();

    int requests() const { return _requests; }
    int listeners() const { return int(_listeners->size()); }

private:
    struct Listener {
        QString path;
        std::function<void()> changed;
    };
    using Listeners = std::map<int, Listener>;
    class Subscription;
    void notify(const QStringList& changedPaths);

    struct Parked {
        MemoryCloudStore* store;
        bool await_ready() const noexcept { return !store->_silent; }
        void await_suspend(std::coroutine_handle<> handle) { store->_parked.push_back(handle); }
        void await_resume() const noexcept {}
    };
    Parked arrive();  // counts the request, waits while silent
    void throwInjected();

    const Clock& _clock;
    std::map<QString, platform::CloudMap> _documents;
    std::deque<FirestoreRestException> _failures;
    QSet<QString> _refused;
    bool _silent = false;
    std::vector<std::coroutine_handle<>> _parked;
    int _requests = 0;
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
    int _nextListener = 0;
};

}  // namespace test_support
