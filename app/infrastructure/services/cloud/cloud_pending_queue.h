#pragma once
// One local queue of uploads still to send: a JSON object in one preference
// value, keyed by id as decimal text, kept in insertion order. A change is a
// read, change and write without a wait in between, so uploads running side
// by side on the UI thread keep each other's entries. Failures of the store
// are swallowed: the queue then keeps its previous value.

#include "core/result.h"
#include "infrastructure/services/preferences/preference_store.h"

#include <QSet>
#include <QString>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>

using PreferencesSource = std::function<Result<PreferenceStore*>()>;

class CloudPendingQueue {
public:
    using Json = nlohmann::ordered_json;

    CloudPendingQueue(QString key, PreferencesSource preferences)
        : _key(std::move(key)), _preferences(std::move(preferences)) {}

    const QString& key() const { return _key; }

    // Puts `entry` under `id`, replacing an entry of that id; writes nothing
    // when the same entry is stored already.
    void save(const QString& id, const Json& entry);
    // Changes the object stored under `id`; false when there is none.
    bool update(const QString& id, const std::function<void(Json&)>& change);
    // Drops the entry. During a run the removal is written at the run's end,
    // together with the run's other removals.
    void remove(const QString& id);

    // The stored object; none when the value is missing or "{}". Throws when
    // the store cannot be opened or the value is not a JSON object.
    std::optional<Json> read() const;

    // Removals between these two calls are written once, by the last `endRun`.
    void beginRun() { ++_runs; }
    void endRun();

private:
    PreferenceStore& _store() const;
    std::optional<Json> _stored() const;
    void _write(const Json& value) const;
    void _removeNow(const QSet<QString>& ids);

    QString _key;
    PreferencesSource _preferences;
    int _runs = 0;
    QSet<QString> _deferred;
};
