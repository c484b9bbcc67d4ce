/*
 * Turns a location into a chain of routes, checks its keys and makes it the current one. go, push
 * and their awaitable forms all end in _navigate, which may suspend while the administrator
 * session is offered; the ticket tells it on waking whether another navigation or a pop came in
 * between. Pushed-over locations wait in _covered, and pop restores them without a new permission
 * check.
 */
#include "config/router/app_router.h"

#include "config/navigation/navigation_pages.h"
#include "config/navigation/permission_check.h"

#include <QPointer>

// Both are kept by reference and must outlive the router. Matches also hold pointers into the
// route vector, so it must not change meanwhile.
AppRouter::AppRouter(const std::vector<RouteDef>& routes, PermissionCheck& access, QObject* parent)
    : QObject(parent), _routes(routes), _access(access) {}

QString AppRouter::initialLocation(const QString& platformRoute) {
    const QString route = platformRoute.trimmed();
    if (route.isEmpty() || route == QLatin1String("/")) return QStringLiteral("/splash");
    return route;
}

void AppRouter::start(const QString& platformRoute) { go(initialLocation(platformRoute)); }

const RouteDef* AppRouter::find(const QString& path) const {
    for (const auto& route : _routes)
        if (route.path == path) return &route;
    return nullptr;
}

RouteMatch AppRouter::resolve(const QString& location) const {
    RouteMatch match;
    match.location = RouteLocation::parse(location);
    const RouteDef* leaf = find(match.location.path);
    if (!leaf) return match;
    const QStringList segments = match.location.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString prefix;
    // Grows the path one segment at a time: for "/a/b" it looks up "/a", then "/a/b". Prefixes
    // without a route, or placed differently from the leaf, are skipped, so a top-level page never
    // gets a shell parent.
    for (const auto& segment : segments) {
        prefix += QLatin1Char('/') + segment;
        if (const RouteDef* route = find(prefix); route && route->placement == leaf->placement)
            match.chain.push_back(route);
    }
    return match;
}

void AppRouter::go(const QString& location) {
    QCoro::connect(navigate(location), this, [](bool) {});
}

QCoro::Task<bool> AppRouter::navigate(QString location) { return _navigate(std::move(location), false); }

void AppRouter::push(const QString& location) {
    QCoro::connect(navigatePush(location), this, [](bool) {});
}

QCoro::Task<bool> AppRouter::navigatePush(QString location) { return _navigate(std::move(location), true); }

void AppRouter::pop() {
    if (_covered.empty()) return;
    // Makes a navigation still waiting for the administrator's answer stale, so it cannot replace
    // the location restored here.
    ++_ticket;
    _current = std::move(_covered.back());
    _covered.pop_back();
    emit locationChanged(currentLocation());
}

QCoro::Task<bool> AppRouter::_navigate(QString location, bool pushing) {
    const quint64 ticket = ++_ticket;
    RouteMatch match = resolve(location);
    const NavigationPage* page = match.found() ? navigationPageFor(match.location.path) : nullptr;
    const GatedView* view = match.found() ? gatedViewFor(match.location.path, match.location.query) : nullptr;
    // The page's keys first, then the view's own; one administrator session opens both.
    std::optional<QString> locked;
    if (page && !canOpen(*page, _access))
        locked = page->label;
    else if (view && !canOpen(*view, _access))
        locked = view->label;
    if (locked) {
        // The router may be destroyed during the wait, so self is tested before any member is
        // touched.
        QPointer<AppRouter> self(this);
        const QString label = *locked;
        const bool granted = co_await _access.offerAdminSession(label);
        // A later navigation (or the router's end) overrides this one.
        if (!self || self->_ticket != ticket || !granted) co_return false;
    }
    // A current location that matched no route is not kept, so pop never returns to one. A plain
    // navigation drops the whole stack.
    if (pushing && _current.found())
        _covered.push_back(std::move(_current));
    else if (!pushing)
        _covered.clear();
    _current = std::move(match);
    emit locationChanged(currentLocation());
    co_return true;
}

void AppRouter::back() {
    if (canPop()) {
        pop();
        return;
    }
    if (!canGoBack()) return;
    // canGoBack without canPop means at least two routes in the chain, so this index is valid. The
    // parent goes through the permission check again.
    go(_current.chain[_current.chain.size() - 2]->path);
}

#include "moc_app_router.cpp"
