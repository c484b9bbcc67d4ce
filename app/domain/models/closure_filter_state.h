#pragma once
// The filter of the closure history; every field empty means no filter.

#include <QDateTime>
#include <QString>
#include <optional>

struct ClosureFilterState {
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    std::optional<QString> status;
    std::optional<qint64> closureNumber;

    bool operator==(const ClosureFilterState&) const = default;
};
