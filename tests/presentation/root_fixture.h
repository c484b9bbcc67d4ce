/*
 * Builds a complete application root with the given permission keys and an optional starting
 * route, shows it at 1280 by 800 and settles it before the test begins. Tests then move with go(),
 * which settles again, and read the result from page().
 */
#pragma once
// A shown application root over the stand-in permission check.

#include "config/navigation/fixed_permission_check.h"
#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/layouts/router_view.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/popup_route_tracker.h"
#include "support/screen_driver.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <memory>

struct RootFixture : test_support::ScreenKit {
    explicit RootFixture(QStringList keys = {}, QString route = {}) : access(std::move(keys)) {
        AppRootOptions options;
        options.access = &access;
        options.platformRoute = std::move(route);
        root = std::make_unique<AppRoot>(std::move(options));
        root->resize(1280, 800);
        root->show();
        settle();
    }

    void go(const QString& location) {
        root->router().go(location);
        settle();
    }

    QWidget* page() const { return root->routerView().currentPage(); }

    // The root holds this object's address. Declared first, it is destroyed after the root.
    FixedPermissionCheck access;
    std::unique_ptr<AppRoot> root;
};
