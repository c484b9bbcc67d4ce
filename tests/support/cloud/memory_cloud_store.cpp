/*
 * Keeps documents in a map from slash-separated path to fields and answers reads, queries and
 * commits from it. A commit is turned into masked writes, which are applied to drafts; the drafts
 * replace the stored documents only when no write has failed, and then the listeners are told. The
 * coroutine operations first count the request, wait while the store is silent and throw a queued
 * failure, so calling the synchronous functions directly skips those steps. Nothing is locked, so
 * calls must not overlap across threads.
 */
#include "support/cloud/memory_cloud_store.h"

#include <algorithm>

using platform::CloudDocument;
using platform::CloudFieldFilter;
using platform::CloudMap;
using platform::CloudStoreWrite;
using platform::CloudTimestamp;
using platform::CloudTransform;
using platform::CloudValue;

namespace test_support {

namespace {

// Recurses with `prefix` as the current path and leaves it as it was on return. A map that holds
// only transforms still leaves an empty map in `plain`: {a: 1, m: {n: +2}} gives plain {a: 1, m:
// {}} and one transform at m, n.
void splitTransforms(const CloudMap& data, QStringList& prefix, CloudMap& plain,
                     std::vector<std::pair<QStringList, CloudTransform>>& transforms) {
    for (const auto& [key, value] : data) {
        prefix.push_back(key);
        if (const auto* transform = value.as<CloudTransform>()) {
            transforms.emplace_back(prefix, *transform);
        } else if (const auto* map = value.as<CloudMap>()) {
            CloudMap inner;
            splitTransforms(*map, prefix, inner, transforms);
            plain[key] = CloudValue(std::move(inner));
        } else {
            plain[key] = value;
        }
        prefix.pop_back();
    }
}

// An empty map counts as a leaf, so merging one writes it. A map holding only transforms adds no
// path, which keeps a merge from overwriting the stored map with the empty one left in the plain
// fields.
void leafPaths(const CloudMap& data, QStringList& prefix, std::vector<QStringList>& paths) {
    for (const auto& [key, value] : data) {
        if (value.is<CloudTransform>()) continue;
        prefix.push_back(key);
        const auto* map = value.as<CloudMap>();
        if (map && !map->empty())
            leafPaths(*map, prefix, paths);
        else
            paths.push_back(prefix);
        prefix.pop_back();
    }
}

// Returns a pointer into `map`, good only until that entry changes. It is null when a step is
// missing, when a step before the last is not a map, and for an empty path.
const CloudValue* valueAt(const CloudMap& map, const QStringList& path) {
    const CloudMap* level = &map;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const auto found = level->find(path[i]);
        if (found == level->end()) return nullptr;
        if (i + 1 == path.size()) return &found->second;
        level = found->second.as<CloudMap>();
        if (!level) return nullptr;
    }
    return nullptr;
}

// A null `value` erases the field. When writing, a step on the way that is missing or not a map is
// replaced by an empty map, so its old value is lost. The path must not be empty.
void setAt(CloudMap& map, const QStringList& path, const CloudValue* value) {
    CloudMap* level = &map;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        CloudValue& next = (*level)[path[i]];
        if (!next.is<CloudMap>()) {
            if (!value) return;  // nothing to delete below a non-map
            next = CloudValue(CloudMap{});
        }
        level = next.as<CloudMap>();
    }
    if (value)
        (*level)[path.back()] = *value;
    else
        level->erase(path.back());
}

// The result stays whole only if both sides are: 5 + 2 gives 7, 5 + 0.5 gives 5.5. A missing or
// non-numeric current value is replaced by the amount itself.
CloudValue incremented(const CloudValue* current, const std::variant<qint64, double>& amount) {
    const auto* wholeAmount = std::get_if<qint64>(&amount);
    const double realAmount = wholeAmount ? double(*wholeAmount) : std::get<double>(amount);
    if (current) {
        if (const auto* whole = current->as<qint64>()) {
            if (wholeAmount) return CloudValue(*whole + *wholeAmount);
            return CloudValue(double(*whole) + realAmount);
        }
        if (const auto* real = current->as<double>()) return CloudValue(*real + realAmount);
    }
    return wholeAmount ? CloudValue(*wholeAmount) : CloudValue(realAmount);
}

// Direct children only: "users/a" is in "users", but "users/a/notes/b" is not. The added slash
// keeps "users2/a" out of "users".
bool inCollection(const QString& documentPath, const QString& collectionPath) {
    return documentPath.startsWith(collectionPath + QLatin1Char('/')) &&
           !documentPath.mid(collectionPath.size() + 1).contains(QLatin1Char('/'));
}

}  // namespace

// Converts without touching the store, so a rejected write has no effect. Without merge or update
// the mask stays unset, which makes `apply` replace the whole document.
MemoryCloudStore::MaskedWrite MemoryCloudStore::masked(const CloudStoreWrite& write) {
    const QString inList = platform::transformInList(write.data);
    if (!inList.isEmpty())
        throw FirestoreRestException(QStringLiteral("INVALID_ARGUMENT"),
                                     QStringLiteral("Un incremento o la hora del servidor no puede ir dentro de una "
                                                    "lista (campo ") +
                                         inList + QStringLiteral(")"));
    MaskedWrite result;
    result.path = write.path;
    QStringList prefix;
    splitTransforms(write.data, prefix, result.fields, result.transforms);
    if (write.mode == CloudStoreWrite::Mode::merge) {
        std::vector<QStringList> paths;
        // `prefix` is empty again here because `splitTransforms` popped what it pushed.
        leafPaths(write.data, prefix, paths);
        result.mask = std::move(paths);
    } else if (write.mode == CloudStoreWrite::Mode::update) {
        // An update masks top-level keys only, so a map given for a key replaces the stored map
        // whole, where a merge would keep its other fields.
        std::vector<QStringList> paths;
        for (const auto& [key, value] : write.data)
            if (!value.is<CloudTransform>()) paths.push_back({key});
        result.mask = std::move(paths);
    }
    result.mustExist = write.mustExist;
    // An update needs an existing document unless the write states its own condition, which is
    // kept as given.
    if (!result.mustExist && write.mode == CloudStoreWrite::Mode::update) result.mustExist = true;
    return result;
}

std::optional<CloudMap> MemoryCloudStore::read(const QString& path) const {
    const auto found = _documents.find(path);
    if (found == _documents.end()) return std::nullopt;
    return found->second;
}

// Works on drafts in `next`; a throw at any write discards them and leaves the stored documents as
// they were.
void MemoryCloudStore::apply(const std::vector<MaskedWrite>& writes) {
    // Only the documents the commit touches are copied, so that a commit
    // costs the same however many documents the store holds.
    std::map<QString, CloudMap> next;
    // Read once, so server timestamps within one commit are equal.
    const CloudValue now(CloudTimestamp::fromDateTime(_clock.now()));
    for (const MaskedWrite& write : writes) {
        if (_refused.contains(write.path))
            throw FirestoreRestException(QStringLiteral("PERMISSION_DENIED"),
                                         QStringLiteral("Missing or insufficient permissions."), 403);
        // A document created or changed by an earlier write of the same commit counts as existing,
        // and its draft is not overwritten by the stored copy.
        const auto stored = _documents.find(write.path);
        const bool exists = next.count(write.path) > 0 || stored != _documents.end();
        if (exists && !next.count(write.path)) next[write.path] = stored->second;
        if (write.mustExist && *write.mustExist && !exists)
            throw FirestoreRestException(QStringLiteral("NOT_FOUND"),
                                         QStringLiteral("No document to update: ") + write.path, 404);
        if (write.mustExist && !*write.mustExist && exists)
            throw FirestoreRestException(QStringLiteral("ALREADY_EXISTS"),
                                         QStringLiteral("Document already exists: ") + write.path, 409);
        // This creates an empty draft for a new document, so it has to come after `exists` is
        // worked out and the conditions are checked.
        CloudMap& document = next[write.path];
        if (write.mask) {
            // A masked path with no value in `fields` gives a null pointer here, which erases that
            // field.
            for (const QStringList& path : *write.mask) setAt(document, path, valueAt(write.fields, path));
        } else {
            document = write.fields;
        }
        // Transforms run after the plain fields and read the draft, so increments in one commit
        // add up: a stored 1 with +2 and then +3 ends as 6.
        for (const auto& [path, transform] : write.transforms) {
            if (transform.kind == CloudTransform::Kind::serverTimestamp) {
                setAt(document, path, &now);
            } else {
                const CloudValue sum = incremented(valueAt(document, path), transform.amount);
                setAt(document, path, &sum);
            }
        }
    }
    QStringList changed;
    for (auto& [path, document] : next) {
        _documents[path] = std::move(document);
        changed << path;
    }
    // Told once per commit, after the last document is in place, so a listener that reads the
    // store sees the whole commit.
    notify(changed);
}

// Replaces the document outright, with no conditions or refused paths checked, but still tells the
// listeners.
void MemoryCloudStore::put(const QString& path, CloudMap data) {
    _documents[path] = std::move(data);
    notify({path});
}

void MemoryCloudStore::remove(const QString& path) {
    if (_documents.erase(path)) notify({path});
}

// Ends the listening when destroyed. It holds the table weakly, so it may outlive the store.
class MemoryCloudStore::Subscription final : public platform::CloudListener {
public:
    Subscription(std::weak_ptr<Listeners> listeners, int id) : _listeners(std::move(listeners)), _id(id) {}
    ~Subscription() override {
        if (const auto listeners = _listeners.lock()) listeners->erase(_id);
    }

private:
    std::weak_ptr<Listeners> _listeners;
    int _id;
};

// `path` may name a document or a collection, whose direct documents are then watched. `changed`
// is not called on registration. Ids are not reused, so an old subscription cannot erase a newer
// listener.
std::unique_ptr<platform::CloudListener> MemoryCloudStore::listen(QString path, std::function<void()> changed) {
    const int id = ++_nextListener;
    _listeners->emplace(id, Listener{std::move(path), std::move(changed)});
    return std::make_unique<Subscription>(_listeners, id);
}

void MemoryCloudStore::notify(const QStringList& changedPaths) {
    // A listener may drop itself or others while it is told.
    std::vector<int> due;
    for (const auto& [id, listener] : *_listeners)
        for (const QString& path : changedPaths)
            if (path == listener.path || inCollection(path, listener.path)) {
                due.push_back(id);
                // One call per listener, however many of the changed paths it matches.
                break;
            }
    for (const int id : due) {
        // Looked up again by id, since an earlier callback may have removed this listener.
        const auto found = _listeners->find(id);
        if (found == _listeners->end()) continue;
        // Copied because the callback may erase its own entry, which would destroy the function
        // while it runs.
        const std::function<void()> changed = found->second.changed;
        changed();
    }
}

// Values of different ranks are ordered by rank alone. Kinds without a rank of their own share the
// last one and compare as equal.
int MemoryCloudStore::compare(const CloudValue& a, const CloudValue& b) {
    auto rank = [](const CloudValue& value) {
        if (value.isNull()) return 0;
        if (value.is<bool>()) return 1;
        // Whole and real numbers share a rank, so 2 sorts before 2.5 and equals 2.0.
        if (value.is<qint64>() || value.is<double>()) return 2;
        if (value.is<CloudTimestamp>()) return 3;
        if (value.is<QString>()) return 4;
        return 5;
    };
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (ra) {
        case 1:
            return sign(*a.as<bool>(), *b.as<bool>());
        case 2: {
            auto number = [](const CloudValue& value) {
                const auto* whole = value.as<qint64>();
                return whole ? double(*whole) : *value.as<double>();
            };
            return sign(number(a), number(b));
        }
        case 3:
            return sign(a.as<CloudTimestamp>()->micros, b.as<CloudTimestamp>()->micros);
        case 4:
            // Compares UTF-8 bytes, which follows code point order. QString compares UTF-16 units,
            // which would put an emoji before U+FF5E instead of after it.
            return sign(a.as<QString>()->toUtf8(), b.as<QString>()->toUtf8());
        default:
            return 0;
    }
}

// Narrows in steps: equality filters, `in` filters, presence of the order field, then sorting, and
// the limit last so that it keeps the first documents in order.
std::vector<CloudDocument> MemoryCloudStore::find(const QString& collectionPath,
                                                  const platform::CloudQuery& query) const {
    std::vector<CloudDocument> found;
    for (CloudDocument& document : find(collectionPath, query.equal)) {
        bool matches = true;
        for (const auto& filter : query.in) {
            const auto field = document.data.find(filter.field);
            bool any = false;
            // A missing field or an empty list of values matches nothing.
            if (field != document.data.end())
                for (const CloudValue& value : filter.values) any = any || field->second == value;
            matches = matches && any;
        }
        // Documents without the order field are left out, which also guarantees that `at` finds it
        // in the sort below.
        if (query.order && !document.data.count(query.order->field)) matches = false;
        if (matches) found.push_back(std::move(document));
    }
    if (query.order) {
        const platform::CloudOrder order = *query.order;
        std::stable_sort(found.begin(), found.end(), [&order](const CloudDocument& a, const CloudDocument& b) {
            int byField = compare(a.data.at(order.field), b.data.at(order.field));
            // Ties fall back to the id, and descending order reverses that too: "a" and "b" with
            // equal fields come out as "b", "a".
            if (byField == 0) byField = a.id < b.id ? -1 : (b.id < a.id ? 1 : 0);
            return order.descending ? byField > 0 : byField < 0;
        });
    }
    // A limit of 0 gives an empty result; a negative one is ignored.
    if (query.limit && *query.limit >= 0 && found.size() > size_t(*query.limit)) found.resize(size_t(*query.limit));
    return found;
}

// A document must have each filtered field with an equal value; no filters means the whole
// collection. Results come in path order, because the map is sorted, and the id is the last path
// segment.
std::vector<CloudDocument> MemoryCloudStore::find(const QString& collectionPath,
                                                  const std::vector<CloudFieldFilter>& filters) const {
    std::vector<CloudDocument> found;
    for (const auto& [path, data] : _documents) {
        if (!inCollection(path, collectionPath)) continue;
        bool matches = true;
        for (const auto& filter : filters) {
            const auto field = data.find(filter.field);
            if (field == data.end() || !(field->second == filter.value)) matches = false;
        }
        if (matches) found.push_back(CloudDocument{path.section(QLatin1Char('/'), -1), data});
    }
    return found;
}

// Counts before the wait, so a parked operation already shows in `requests()`.
MemoryCloudStore::Parked MemoryCloudStore::arrive() {
    ++_requests;
    return Parked{this};
}

// Uses up one failure per operation, in the order queued. It runs after the wait, so a failure
// queued while an operation is parked can still hit it.
void MemoryCloudStore::throwInjected() {
    if (_failures.empty()) return;
    FirestoreRestException error = _failures.front();
    _failures.pop_front();
    throw error;
}

// Resumes in order of arrival. The flag is cleared first so that operations started by the resumed
// ones do not park, and the list is moved out so that parking again cannot disturb the loop.
void MemoryCloudStore::speak() {
    _silent = false;
    for (auto handle : std::exchange(_parked, {})) handle.resume();
}

// Parameters are taken by value because the coroutine may stay suspended after the caller's
// arguments are gone. The document is read after the wait, so changes made meanwhile are seen.
QCoro::Task<std::optional<CloudMap>> MemoryCloudStore::get(QString path, platform::CloudAbort) {
    co_await arrive();
    throwInjected();
    co_return read(path);
}

QCoro::Task<void> MemoryCloudStore::commit(std::vector<CloudStoreWrite> writes, platform::CloudAbort) {
    co_await arrive();
    throwInjected();
    // Converts the whole batch before applying it, so an invalid second write stops the first one
    // too.
    std::vector<MaskedWrite> converted;
    for (const auto& write : writes) converted.push_back(masked(write));
    apply(converted);
}

// Returns bare ids, not paths; repeated ids collapse in the set. An empty list still counts as a
// request.
QCoro::Task<QSet<QString>> MemoryCloudStore::existingIds(QString collectionPath, QStringList ids,
                                                         platform::CloudAbort) {
    co_await arrive();
    throwInjected();
    QSet<QString> found;
    for (const QString& id : ids)
        if (_documents.count(collectionPath + QLatin1Char('/') + id)) found.insert(id);
    co_return found;
}

QCoro::Task<std::vector<CloudDocument>> MemoryCloudStore::query(QString collectionPath,
                                                                std::vector<CloudFieldFilter> filters,
                                                                platform::CloudAbort) {
    co_await arrive();
    throwInjected();
    co_return find(collectionPath, filters);
}

QCoro::Task<std::vector<CloudDocument>> MemoryCloudStore::select(QString collectionPath, platform::CloudQuery query,
                                                                 platform::CloudAbort) {
    co_await arrive();
    throwInjected();
    co_return find(collectionPath, query);
}

}  // namespace test_support
