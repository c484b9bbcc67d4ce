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

    // The location to start on for the route the platform hands over.
    static QString initialLocation(const QString& platformRoute);
    void start(const QString& platformRoute = {});

    // Replaces the current location; refused pages leave it unchanged.
    void go(const QString& location);
    // The same, answering whether the location changed.
    QCoro::Task<bool> navigate(QString location);

    // Back from a nested page to its parent.
    bool canGoBack() const { return _current.chain.size() > 1; }
    void back();

    QString currentLocation() const { return _current.location.toString(); }
    const RouteMatch& current() const { return _current; }
    RouteMatch resolve(const QString& location) const;

signals:
    void locationChanged(const QString& location);

private:
    const RouteDef* find(const QString& path) const;

    const std::vector<RouteDef>& _routes;
    PermissionCheck& _access;
    RouteMatch _current;
    quint64 _ticket = 0;
};
