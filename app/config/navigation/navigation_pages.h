#pragma once
// The main pages and the permission keys that open them, in sidebar order.
// The sidebar draws its entries from this table and the router refuses the
// same pages, so a link from anywhere obeys the same rule.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class PermissionCheck;

struct NavigationPage {
    QString label;
    QString route;
    QStringList permissionKeys;  // any one opens the page; empty: always open
};

const QList<NavigationPage>& navigationPages();

// The entry governing `path`: its own or that of the page it is nested in;
// null for paths outside the table.
const NavigationPage* navigationPageFor(const QString& path);

bool canOpen(const NavigationPage& page, const PermissionCheck& access);

// A view inside a page that answers to keys of its own besides the page's:
// the page at `route` showing `value` in its query parameter `parameter`.
struct GatedView {
    QString label;
    QString route;
    QString parameter;
    QString value;
    QStringList permissionKeys;  // any one opens the view

    QString location() const;
};

const QList<GatedView>& gatedViews();

// The view `path` with `query` shows, when it is gated; else null.
const GatedView* gatedViewFor(const QString& path, const QMap<QString, QString>& query);

bool canOpen(const GatedView& view, const PermissionCheck& access);
