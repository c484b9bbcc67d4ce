/*
 * Turns each location change of the router into widgets. sync() first aligns the stack of covered
 * pages with the router's depth, then shows either one full-screen page or the shell with a chain
 * of pages inside. The two exclude each other: showing one discards the other. Widgets are held by
 * QPointer and removed with deleteLater, so a page may start the navigation that removes it.
 */
#include "presentation/layouts/router_view.h"

#include "config/router/app_router.h"
#include "presentation/pages/route_not_found_page.h"

#include <QStackedLayout>
#include <QStackedWidget>

namespace {
// Later, not now: the navigation may come from a click inside the page itself.
void discard(QWidget* widget) {
    // Deletion waits for the event loop, so the widget is hidden at once to keep it from showing
    // until then.
    widget->hide();
    widget->deleteLater();
}
}  // namespace

RouterView::RouterView(AppRouter& router, ShellLayoutFactory shellLayout, QWidget* parent)
    : QWidget(parent), _router(router), _shellLayoutFactory(std::move(shellLayout)) {
    setObjectName(QStringLiteral("routerView"));
    _outlet = new QStackedLayout(this);
    _outlet->setContentsMargins(0, 0, 0, 0);
    connect(&_router, &AppRouter::locationChanged, this, &RouterView::sync);
    // A location set before the connection was made sent no signal to this view, so it is shown
    // here.
    if (!_router.currentLocation().isEmpty()) sync();
}

QWidget* RouterView::currentPage() const {
    // A full-screen page excludes the shell, so it is checked first. In the shell the innermost
    // page is the stack's current widget.
    if (_fullPage) return _fullPage;
    return _pageArea ? _pageArea->currentWidget() : nullptr;
}

QList<QWidget*> RouterView::shellPages() const {
    QList<QWidget*> pages;
    for (const auto& built : _shellBuilt)
        if (built.widget) pages.append(built.widget);
    return pages;
}

void RouterView::rebuild() {
    dropShell();
    if (_fullPage) {
        _outlet->removeWidget(_fullPage);
        discard(_fullPage);
    }
    // deleteLater leaves the QPointer set until the event loop runs. Without this reset sync()
    // would find a matching page and return early.
    _fullPage = nullptr;
    _fullBuilt = {};
    if (!_router.currentLocation().isEmpty()) sync();
}

// A push keeps the pages shown under the new ones; a pop, or a replacing
// navigation, drops the pages above the location that comes back.
void RouterView::followDepth() {
    // _covered holds one layer per covered location. Going from depth 2 to 0 discards the current
    // pages, then those of the upper layer, and brings back the first layer.
    const std::size_t depth = std::size_t(_router.coveredDepth());
    while (_covered.size() > depth) {
        for (const auto& built : _shellBuilt)
            if (QWidget* old = built.widget.data()) {
                if (_pageArea) _pageArea->removeWidget(old);
                discard(old);
            }
        _shellBuilt = std::move(_covered.back());
        _covered.pop_back();
    }
    while (_covered.size() < depth) {
        // The covered pages stay inside _pageArea. If the depth grows by two at once, the first
        // new layer takes the pages and the second stays empty.
        _covered.push_back(std::move(_shellBuilt));
        _shellBuilt.clear();
    }
}

void RouterView::sync() {
    // This must come first: the comparison below needs _shellBuilt to hold the layer that belongs
    // to the current depth.
    followDepth();
    const RouteMatch& match = _router.current();
    if (!match.found()) {
        showTopLevel(new RouteNotFoundPage(match.location.toString(), _router));
        // An empty record matches no route, so the not-found page is built anew on each sync.
        _fullBuilt = {};
        return;
    }
    if (!match.inShell()) {
        const RouteDef* route = match.chain.back();
        if (_fullPage && _fullBuilt.route == route && _fullBuilt.location == match.location) return;
        showTopLevel(route->build(match.location));
        _fullBuilt = {route, match.location, _fullPage};
        return;
    }

    if (!_shell) {
        if (_fullPage) {
            _outlet->removeWidget(_fullPage);
            discard(_fullPage);
        }
        _fullPage = nullptr;
        _pageArea = new QStackedWidget;
        _pageArea->setObjectName(QStringLiteral("shellPageArea"));
        // The page area has no parent yet; the layout made by the factory has to take it in, so
        // that discarding the shell deletes it too.
        _shell = _shellLayoutFactory(_pageArea);
        _outlet->addWidget(_shell);
        _outlet->setCurrentWidget(_shell);
    }
    // Each level is built for its own path; the innermost gets the query too.
    std::vector<BuiltPage> wanted;
    for (size_t i = 0; i < match.chain.size(); ++i) {
        const bool leaf = i + 1 == match.chain.size();
        wanted.push_back({match.chain[i], leaf ? match.location : RouteLocation{match.chain[i]->path, {}}, nullptr});
    }
    // Pages are kept from the outside in, up to the first difference. From A, B to A, C, kept is
    // 1: A stays, B is discarded and C is built. Pages below a difference are rebuilt even if they
    // match.
    size_t kept = 0;
    while (kept < wanted.size() && kept < _shellBuilt.size() && _shellBuilt[kept].widget &&
           _shellBuilt[kept].route == wanted[kept].route && _shellBuilt[kept].location == wanted[kept].location)
        ++kept;
    for (size_t i = kept; i < _shellBuilt.size(); ++i)
        if (auto* old = _shellBuilt[i].widget.data()) {
            _pageArea->removeWidget(old);
            discard(old);
        }
    _shellBuilt.resize(kept);
    for (size_t i = kept; i < wanted.size(); ++i) {
        wanted[i].widget = wanted[i].route->build(wanted[i].location);
        _pageArea->addWidget(wanted[i].widget);
        _shellBuilt.push_back(wanted[i]);
    }
    _pageArea->setCurrentWidget(_shellBuilt.back().widget);
}

// The new page is already built when this runs; the old shell or page is removed before it enters
// the outlet.
void RouterView::showTopLevel(QWidget* page) {
    dropShell();
    if (_fullPage) {
        _outlet->removeWidget(_fullPage);
        discard(_fullPage);
    }
    _fullPage = page;
    _outlet->addWidget(page);
    _outlet->setCurrentWidget(page);
}

// Leaving the shell discards the layout and every page in it.
void RouterView::dropShell() {
    if (!_shell) return;
    _outlet->removeWidget(_shell);
    discard(_shell);
    _shell = nullptr;
    _pageArea = nullptr;
    // The layers are emptied but not removed, so the size of _covered still equals the depth. A
    // later pop finds an empty layer and builds its pages again.
    _shellBuilt.clear();
    // Their pages went with the layout.
    for (auto& layer : _covered) layer.clear();
}

#include "moc_router_view.cpp"
