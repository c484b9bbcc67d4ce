/*
 * Converts between location text and a path with decoded query parameters. Parameters are kept
 * sorted by name, so their order in the text is not preserved.
 */
#include "config/router/route_location.h"

#include <QUrl>
#include <QUrlQuery>

std::optional<QString> RouteLocation::parameter(const QString& name) const {
    auto it = query.constFind(name);
    // Tells a missing parameter from one that is present but empty, which query.value() would not.
    if (it == query.constEnd()) return std::nullopt;
    return *it;
}

QString RouteLocation::toString() const {
    if (query.isEmpty()) return path;
    QUrlQuery q;
    for (auto it = query.constBegin(); it != query.constEnd(); ++it) q.addQueryItem(it.key(), it.value());
    QUrl url;
    url.setPath(path);
    url.setQuery(q);
    return url.toString(QUrl::FullyEncoded);
}

RouteLocation RouteLocation::parse(const QString& location) {
    const QUrl url(location.trimmed(), QUrl::TolerantMode);
    RouteLocation result;
    result.path = url.path();
    while (result.path.size() > 1 && result.path.endsWith(QLatin1Char('/'))) result.path.chop(1);
    if (result.path.isEmpty()) result.path = QStringLiteral("/");
    // A repeated name keeps its last value: "?a=1&a=2" gives a = 2.
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) result.query.insert(key, value);
    return result;
}
