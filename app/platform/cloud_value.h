#pragma once
// The values a cloud document holds, as both document stores (the REST client
// and the in-memory one of the tests) read and write them. Header-only: the
// plugins that implement the stores do not link the application library.

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace platform {

// A point in time with microseconds, as the store keeps it.
struct CloudTimestamp {
    qint64 micros = 0;  // since the epoch, UTC

    static CloudTimestamp fromDateTime(const QDateTime& moment) {
        return CloudTimestamp{moment.toMSecsSinceEpoch() * 1000};
    }
    QDateTime toDateTime() const { return QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::UTC); }
    // The same moment in the machine's local time.
    QDateTime toLocalDateTime() const { return QDateTime::fromMSecsSinceEpoch(micros / 1000, Qt::LocalTime); }
    bool operator==(const CloudTimestamp&) const = default;
};

// A value the store computes itself when it writes: an increment of the
// stored number, or its own time.
struct CloudTransform {
    enum class Kind { increment, serverTimestamp };
    Kind kind = Kind::serverTimestamp;
    std::variant<qint64, double> amount = qint64(0);  // for increments
    bool operator==(const CloudTransform&) const = default;
};

class CloudValue {
public:
    using List = std::vector<CloudValue>;
    using Map = std::map<QString, CloudValue>;
    using Storage =
        std::variant<std::nullptr_t, bool, qint64, double, QString, CloudTimestamp, List, Map, CloudTransform>;

    CloudValue() : _value(nullptr) {}
    CloudValue(std::nullptr_t) : _value(nullptr) {}
    CloudValue(bool value) : _value(value) {}
    CloudValue(int value) : _value(qint64(value)) {}
    CloudValue(long value) : _value(qint64(value)) {}
    CloudValue(long long value) : _value(qint64(value)) {}
    CloudValue(double value) : _value(value) {}
    CloudValue(const char* value) : _value(QString::fromUtf8(value)) {}
    CloudValue(QString value) : _value(std::move(value)) {}
    CloudValue(CloudTimestamp value) : _value(value) {}
    CloudValue(List value) : _value(std::move(value)) {}
    CloudValue(Map value) : _value(std::move(value)) {}
    CloudValue(CloudTransform value) : _value(value) {}

    const Storage& storage() const { return _value; }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(_value);
    }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&_value);
    }
    template <class T>
    T* as() {
        return std::get_if<T>(&_value);
    }
    bool isNull() const { return is<std::nullptr_t>(); }

    bool operator==(const CloudValue& other) const { return _value == other._value; }

private:
    Storage _value;
};

using CloudMap = CloudValue::Map;
using CloudList = CloudValue::List;

// The path of the first transform that stands inside a list, or empty. The
// store applies transforms to fields only, never to list elements.
inline QString transformInList(const CloudValue& value, const QString& path = {}, bool inList = false) {
    if (value.is<CloudTransform>()) return inList ? (path.isEmpty() ? QStringLiteral("(lista)") : path) : QString();
    if (const auto* list = value.as<CloudList>()) {
        for (const auto& element : *list) {
            const QString found = transformInList(element, path, true);
            if (!found.isEmpty()) return found;
        }
    } else if (const auto* map = value.as<CloudMap>()) {
        for (const auto& [key, element] : *map) {
            const QString found =
                transformInList(element, path.isEmpty() ? key : path + QLatin1Char('.') + key, inList);
            if (!found.isEmpty()) return found;
        }
    }
    return {};
}

inline QString transformInList(const CloudMap& data) { return transformInList(CloudValue(data)); }

}  // namespace platform
