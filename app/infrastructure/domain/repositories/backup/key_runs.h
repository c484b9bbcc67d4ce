#pragma once
// The keys of one table of a backup file, held as runs of consecutive keys so
// that a key given twice is found without holding every key: an exported
// table comes in key order, one run per gap in its ids, however many rows it
// has. A file in any other order is still checked whole, at one run a row.

#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace backup_restore {

class KeyRuns {
public:
    using Key = std::pair<qint64, qint64>;

    // `twoParts`: the key is two columns and a run counts up the second.
    explicit KeyRuns(bool twoParts) : _twoParts(twoParts) {}

    void add(const Key& key) {
        if (!_runs.empty() && follows(_runs.back().last, key)) {
            _runs.back().last = key;
            return;
        }
        _runs.push_back({key, key});
    }

    // The smallest key given more than once; none when every key is new.
    std::optional<Key> twice() {
        std::sort(_runs.begin(), _runs.end(), [](const Run& a, const Run& b) { return a.first < b.first; });
        for (std::size_t i = 1, widest = 0; i < _runs.size(); ++i) {
            if (_runs[i].first <= _runs[widest].last) return _runs[i].first;
            if (_runs[i].last > _runs[widest].last) widest = i;
        }
        return std::nullopt;
    }

    std::size_t runs() const { return _runs.size(); }
    void clear() { std::vector<Run>().swap(_runs); }

private:
    struct Run {
        Key first;
        Key last;
    };

    bool follows(const Key& last, const Key& key) const {
        constexpr qint64 kLargest = std::numeric_limits<qint64>::max();
        if (_twoParts) return key.first == last.first && last.second < kLargest && key.second == last.second + 1;
        return key.second == last.second && last.first < kLargest && key.first == last.first + 1;
    }

    bool _twoParts;
    std::vector<Run> _runs;
};

}  // namespace backup_restore
