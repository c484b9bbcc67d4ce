#pragma once
// Special field values the store computes itself: an increment of the stored
// number, or the store's own time. They may stand at any map depth, never in
// a list.

#include "platform/cloud_value.h"

#include <QString>
#include <optional>
#include <variant>

class RestValue {
public:
    static RestValue increment(qint64 amount) { return RestValue(QStringLiteral("increment"), amount); }
    static RestValue increment(int amount) { return increment(qint64(amount)); }
    static RestValue increment(double amount) { return RestValue(QStringLiteral("increment"), amount); }
    static const RestValue serverTimestamp;

    const QString& kind() const { return _kind; }
    const std::optional<std::variant<qint64, double>>& amount() const { return _amount; }

    platform::CloudValue toFieldValue() const;
    operator platform::CloudValue() const { return toFieldValue(); }

private:
    RestValue(QString kind, std::optional<std::variant<qint64, double>> amount)
        : _kind(std::move(kind)), _amount(std::move(amount)) {}

    QString _kind;
    std::optional<std::variant<qint64, double>> _amount;
};

// One write of a batch: with merge only the named fields change.
struct RestWrite {
    QString path;
    platform::CloudMap data;
    bool merge = false;
};
