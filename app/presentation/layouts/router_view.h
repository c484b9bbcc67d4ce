#pragma once
// Shows the router's current location: a full-screen page, or the main layout
// with the shell's page chain inside it (only the innermost page visible).
// Pages still matching the new location are kept, the rest are rebuilt. The
// shell pages of a location pushed over stay, hidden, until it comes back.
// `rebuild` builds every page of the location shown again, the shell with
// them: pages take their colours from the theme when they are built.

#include "config/router/route_location.h"
#include "config/router/route_table.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class AppRouter;
class QStackedLayout;
class QStackedWidget;

class RouterView : public QWidget {
    Q_OBJECT
public:
    RouterView(AppRouter& router, ShellLayoutFactory shellLayout, QWidget* parent = nullptr);

    // The page on top (the one the user sees), or null.
    QWidget* currentPage() const;
    // The shell's pages, outermost first; empty outside the shell.
    QList<QWidget*> shellPages() const;
    QWidget* shellLayout() const { return _shell; }

    // Builds the shown location's pages and the shell again; the pages of
    // locations pushed under it are built again when they come back.
    void rebuild();

private:
    struct BuiltPage {
        const RouteDef* route;
        RouteLocation location;
        QPointer<QWidget> widget;
    };

    void sync();
    void showTopLevel(QWidget* page);
    void dropShell();
    void followDepth();

    AppRouter& _router;
    ShellLayoutFactory _shellLayoutFactory;
    QStackedLayout* _outlet;
    QPointer<QWidget> _fullPage;
    BuiltPage _fullBuilt{};
    QPointer<QWidget> _shell;
    QPointer<QStackedWidget> _pageArea;
    std::vector<BuiltPage> _shellBuilt;
    // The shell pages of the locations under the current one, innermost last.
    std::vector<std::vector<BuiltPage>> _covered;
};
