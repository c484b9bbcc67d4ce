/*
 * Holds one JSON object in memory and mirrors it to a file. open() parses the text once and hands
 * the object to the private constructor; the getters look keys up in that copy through _find() and
 * check the JSON kind before they convert. The setters and remove() all end in _store(), which
 * edits a copy, writes the whole text and takes the copy over only once the write has succeeded.
 */
#include "infrastructure/services/preferences/preference_store.h"

#include <nlohmann/json.hpp>

namespace {
std::string keyOf(const QString& key) { return key.toStdString(); }
}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::open(const QString& path, PreferenceFiles& files) {
    // Starts as an object, not JSON null, so a missing or blank file gives a store without keys.
    // The ordered type keeps keys in insertion order, both in keys() and in the written text.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    if (files.exists(path)) {
        const Result<QByteArray> bytes = files.read(path);
        if (!bytes) throw std::runtime_error(bytes.error().toStdString());
        // An emptied file (how a damaged one is set right when it cannot be
        // moved) is an empty store, not another damaged one.
        if (!bytes.value().trimmed().isEmpty()) {
            try {
                values = nlohmann::ordered_json::parse(bytes.value().constData(),
                                                       bytes.value().constData() + bytes.value().size());
            } catch (const nlohmann::json::parse_error& error) {
                throw PreferenceFormatError(error.what());
            }
            // Text can be valid JSON and still be no store: [1] parses without error and is
            // refused here.
            if (!values.is_object()) throw PreferenceFormatError("el archivo no contiene un objeto JSON");
        }
    }
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(path, files, std::move(values)));
}

PreferenceStore::PreferenceStore(QString path, PreferenceFiles& files, nlohmann::ordered_json values)
    : _path(std::move(path)), _files(files), _values(std::make_unique<nlohmann::ordered_json>(std::move(values))) {}

// Defined here because deleting _values needs the complete JSON type, which the header only
// declares.
PreferenceStore::~PreferenceStore() = default;

// The pointer leads into *_values, so it holds only until the next successful _store() replaces
// that object.
const nlohmann::ordered_json* PreferenceStore::_find(const QString& key) const {
    const auto found = _values->find(keyOf(key));
    return found == _values->end() ? nullptr : &*found;
}

bool PreferenceStore::containsKey(const QString& key) const { return _find(key) != nullptr; }

QStringList PreferenceStore::keys() const {
    QStringList names;
    for (const auto& [name, value] : _values->items()) names.append(QString::fromStdString(name));
    return names;
}

std::optional<QString> PreferenceStore::getString(const QString& key) const {
    const auto* value = _find(key);
    if (!value || !value->is_string()) return std::nullopt;
    return QString::fromStdString(value->get<std::string>());
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
    const auto* value = _find(key);
    if (!value || !value->is_array()) return std::nullopt;
    QStringList list;
    for (const auto& item : *value) {
        // One item of another kind makes the whole list absent: ["a", 1] gives nullopt, not ["a"].
        // An empty array gives an empty list.
        if (!item.is_string()) return std::nullopt;
        list.append(QString::fromStdString(item.get<std::string>()));
    }
    return list;
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
    const auto* value = _find(key);
    // A number written with a fraction counts as a float, so 3.0 is absent here while 3 is
    // returned.
    if (!value || !value->is_number_integer()) return std::nullopt;
    return value->get<qint64>();
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
    const auto* value = _find(key);
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

Result<void> PreferenceStore::setString(const QString& key, const QString& value) {
    return _store(key, nlohmann::ordered_json(value.toStdString()));
}

Result<void> PreferenceStore::setStringList(const QString& key, const QStringList& value) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString& item : value) list.push_back(item.toStdString());
    return _store(key, std::move(list));
}

Result<void> PreferenceStore::setInt(const QString& key, qint64 value) {
    return _store(key, nlohmann::ordered_json(value));
}

Result<void> PreferenceStore::setBool(const QString& key, bool value) {
    return _store(key, nlohmann::ordered_json(value));
}

Result<void> PreferenceStore::remove(const QString& key) { return _store(key, std::nullopt); }

// A value sets the key and nullopt erases it. Erasing a key that is not there changes nothing, but
// the file is still written.
Result<void> PreferenceStore::_store(const QString& key, std::optional<nlohmann::ordered_json> value) {
    nlohmann::ordered_json next = *_values;
    if (value)
        next[keyOf(key)] = std::move(*value);
    else
        next.erase(keyOf(key));
    const std::string text = next.dump();
    const Result<void> written = _files.write(_path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    if (written) *_values = std::move(next);
    return written;
}
