#pragma once
// Values made per key and kept only while someone holds them: the first
// `watch` of a key makes its value, later ones share it, and once the last
// holder lets go the value is gone, so the next `watch` makes it afresh.
// Keys are compared with ==, so a whole row can be a key.
//
//   ProviderFamily<qint64, HistoryNotifier> history([&](qint64 id) { return std::make_shared<HistoryNotifier>(id); });
//   std::shared_ptr<HistoryNotifier> held = history.watch(7);

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class K, class V>
class ProviderFamily {
public:
    using Factory = std::function<std::shared_ptr<V>(const K&)>;

    explicit ProviderFamily(Factory create) : _create(std::move(create)) {}

    std::shared_ptr<V> watch(const K& key) {
        _prune();
        if (std::shared_ptr<V> live = find(key)) return live;
        std::shared_ptr<V> made = _create(key);
        _entries.emplace_back(key, made);
        return made;
    }

    // The value someone holds for `key`, or none.
    std::shared_ptr<V> find(const K& key) const {
        for (const auto& [entryKey, value] : _entries)
            if (entryKey == key)
                if (std::shared_ptr<V> live = value.lock()) return live;
        return nullptr;
    }

    // Every value still held, for a change that concerns them all.
    std::vector<std::shared_ptr<V>> live() const {
        std::vector<std::shared_ptr<V>> values;
        for (const auto& entry : _entries)
            if (std::shared_ptr<V> value = entry.second.lock()) values.push_back(std::move(value));
        return values;
    }

    // How many keys are held now.
    int size() const { return int(live().size()); }

private:
    void _prune() {
        _entries.erase(
            std::remove_if(_entries.begin(), _entries.end(), [](const auto& entry) { return entry.second.expired(); }),
            _entries.end());
    }

    Factory _create;
    std::vector<std::pair<K, std::weak_ptr<V>>> _entries;
};
