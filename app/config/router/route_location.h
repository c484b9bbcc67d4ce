#pragma once
// A location the router can stand on: a path and its query parameters.

#include <QMap>
#include <QString>
#include <optional>

struct RouteLocation {
    QString path;
    QMap<QString, QString> query;

    std::optional<QString> parameter(const QString& name) const;
    QString toString() const;
    bool operator==(const RouteLocation&) const = default;

    // "/reports?report=kardex" → path "/reports", query {report: kardex}. A
    // trailing "/" is dropped; an empty path reads as "/".
    static RouteLocation parse(const QString& location);
};
