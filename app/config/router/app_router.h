#pragma once
// The one path router: stands on one location at a time, resolves it to the
// chain of routes whose pages are shown (a nested path shows its parent's
// page under its own) and refuses a main page whose permission keys the user
// lacks, offering the administrator session instead.

#include "config/router/route_location.h"
#include "config/router/route_table.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <vector>

class PermissionCheck;

struct RouteMatch {
    RouteLocation location;
    std::vector<const RouteDef*> chain;  // outermost first; empty when nothing matches

    bool found() const { return !chain.empty(); }
    bool inShell() const { return found() && chain.back()->placement == RoutePlacement::shell; }
};

class AppRouter : public QObject {
    Q_OBJECT
public:
    AppRouter(const std::vector<RouteDef>& routes, PermissionCheck& access, QObject* parent = nullptr);

    // The session's answers the router gates pages with.
    const PermissionCheck& access() const { return _access; }

    // The location to start on for the route the platform hands over.
    static QString initialLocation(const QString& platformRoute);
    void start(const QString& platformRoute = {});

    // Replaces the current location, and every location pushed under it;
    // refused pages leave it unchanged.
    void go(const QString& location);
    // The same, answering whether the location changed.
    QCoro::Task<bool> navigate(QString location);

    // Shows `location` on top of the current one, which comes back as it was
    // on `pop` (its pages are kept meanwhile).
    void push(const QString& location);
    QCoro::Task<bool> navigatePush(QString location);
    bool canPop() const { return !_covered.empty(); }
    void pop();
    // How many locations lie under the current one.
    int coveredDepth() const { return int(_covered.size()); }

    // Back to the location pushed under this one, else from a nested page to
    // its parent.
    bool canGoBack() const { return canPop() || _current.chain.size() > 1; }
    void back();

    QString currentLocation() const { return _current.location.toString(); }
    const RouteMatch& current() const { return _current; }
    RouteMatch resolve(const QString& location) const;

signals:
    void locationChanged(const QString& location);

private:
    const RouteDef* find(const QString& path) const;
    QCoro::Task<bool> _navigate(QString location, bool pushing);

    const std::vector<RouteDef>& _routes;
    PermissionCheck& _access;
    RouteMatch _current;
    std::vector<RouteMatch> _covered;
    quint64 _ticket = 0;
};
