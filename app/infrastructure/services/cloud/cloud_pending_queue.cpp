/*
 * Each operation loads the whole JSON object from the preference value, works on that copy and
 * writes it back only if something changed. The private helpers throw on a store failure or a
 * damaged value; save, update and the removals catch this, while read lets it reach the caller.
 * Runs may overlap: a counter tracks them, and removals collect in a set until the last one ends.
 */
#include "infrastructure/services/cloud/cloud_pending_queue.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

PreferenceStore& CloudPendingQueue::_store() const {
    const Result<PreferenceStore*> opened = _preferences();
    if (!opened || !opened.value()) throw std::runtime_error(opened.error().toStdString());
    return *opened.value();
}

std::optional<CloudPendingQueue::Json> CloudPendingQueue::_stored() const {
    const std::optional<QString> text = _store().getString(_key);
    if (!text) return std::nullopt;
    const std::string bytes = text->toStdString();
    // With exceptions off, bad text yields a discarded value, which the next check turns into this
    // class's own error.
    Json value = Json::parse(bytes, nullptr, false);
    if (value.is_discarded()) throw std::runtime_error("el valor guardado no es JSON");
    if (!value.is_object()) throw std::runtime_error("el valor guardado no es un objeto JSON");
    return value;
}

void CloudPendingQueue::_write(const Json& value) const {
    const Result<void> written = _store().setString(_key, QString::fromStdString(value.dump()));
    if (!written) throw std::runtime_error(written.error().toStdString());
}

std::optional<CloudPendingQueue::Json> CloudPendingQueue::read() const {
    std::optional<Json> value = _stored();
    if (!value || value->empty()) return std::nullopt;
    return value;
}

void CloudPendingQueue::save(const QString& id, const Json& entry) {
    try {
        Json value = _stored().value_or(Json::object());
        const std::string name = id.toStdString();
        const auto found = value.find(name);
        if (found != value.end() && *found == entry) return;
        // A new id goes to the end, while a known id keeps its place in the order.
        value[name] = entry;
        _write(value);
    } catch (const std::exception&) {}
}

bool CloudPendingQueue::update(const QString& id, const std::function<void(Json&)>& change) {
    try {
        std::optional<Json> value = _stored();
        if (!value) return false;
        const auto found = value->find(id.toStdString());
        if (found == value->end() || !found->is_object()) return false;
        // The copy shows whether the callback changed anything. True is returned for an unchanged
        // entry too, false also when the callback or the write throws.
        const Json before = *found;
        change(*found);
        if (*found != before) _write(*value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CloudPendingQueue::remove(const QString& id) {
    // Until the run ends, a removed entry is still in the store and read still returns it.
    if (_runs > 0) {
        _deferred.insert(id);
        return;
    }
    _removeNow({id});
}

void CloudPendingQueue::endRun() {
    // With two runs open, the first call lowers the count to 1 and returns; the second reaches 0
    // and writes.
    if (_runs > 0) --_runs;
    if (_runs > 0 || _deferred.isEmpty()) return;
    _removeNow(std::exchange(_deferred, {}));
}

void CloudPendingQueue::_removeNow(const QSet<QString>& ids) {
    try {
        const std::optional<Json> value = _stored();
        if (!value) return;
        // Rebuilt in one pass: erasing one by one would shift the entries each time.
        Json kept = Json::object();
        // Appending straight to the underlying vector skips the key search of a normal insert.
        // This is sound because the names come from an object and are already unique.
        auto& entries = kept.get_ref<Json::object_t&>();
        bool removed = false;
        for (const auto& [name, entry] : value->items()) {
            if (ids.contains(QString::fromStdString(name)))
                removed = true;
            else
                entries.emplace_back(name, entry);
        }
        if (removed) _write(kept);
    } catch (const std::exception&) {}
}
