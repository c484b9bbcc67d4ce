/*
 * Puts the sidebar beside the page area and floats the admin session banner over both, outside the
 * row. Resizes and the sidebar's toggle go through applyExpansion, which also places the banner
 * again; changes of the auth state place it too, and the end of an admin session closes the
 * dialogs and leads back to /inicio.
 */
#include "presentation/layouts/main_layout.h"

#include "config/router/app_router.h"
#include "core/providers/time_providers.h"
#include "presentation/app_root.h"
#include "presentation/layouts/sidebar/sidebar.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/widgets/security/admin_session_banner.h"
#include "presentation/utils/shell_colors.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>

MainLayout::MainLayout(MainLayoutDeps deps, QWidget* pageArea, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("MainLayout"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#MainLayout { background: %1; }").arg(look::surface(this).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _sidebar = new Sidebar(
        _deps,
        [this] {
            _userChoice = !_sidebar->isExpanded();
            applyExpansion();
        },
        this);
    row->addWidget(_sidebar);
    row->addWidget(pageArea, 1);
    AuthNotifier& auth = _deps.auth.get();
    _banner = new AdminSessionBanner(auth, _deps.timers.get(), _deps.clock.get(), this);
    _previous = auth.state();
    connect(&auth, &NotifierBase::changed, this, [this, &auth] {
        // Compared before _previous is overwritten; only a step from set to unset counts as an
        // end.
        const bool ended = _previous.adminSessionUntil && !auth.state().adminSessionUntil;
        _previous = auth.state();
        placeBanner();
        // Deferred to the event loop, so dialogs and pages are not torn down while the notifier is
        // still calling its listeners.
        if (ended) QTimer::singleShot(0, this, &MainLayout::onAdminSessionEnded);
    });
    applyExpansion();
}

bool MainLayout::sidebarExpanded() const { return _sidebar->isExpanded(); }

void MainLayout::applyExpansion() {
    // Until the first toggle the width decides: 1023 collapses, 1024 expands. After it the user's
    // choice holds at any width.
    _sidebar->setExpanded(_userChoice.value_or(width() >= 1024));
    placeBanner();
}

void MainLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyExpansion();
}

void MainLayout::placeBanner() {
    // At 800 wide the banner gets 720 at x = 40; at 500 it gets 468 at x = 16. Below 32 the result
    // is negative, hence the clamp to 0.
    const int width = std::min(720, this->width() - 32);
    _banner->setFixedWidth(std::max(0, width));
    _banner->adjustSize();
    _banner->move((this->width() - _banner->width()) / 2, 10);
    _banner->raise();
}

void MainLayout::onAdminSessionEnded() {
    AppRoot* root = AppRoot::of(this);
    if (!root || !isVisible()) return;
    root->dialogs().closeAll();
    if (root->router().current().location.path != QLatin1String("/inicio"))
        root->router().go(QStringLiteral("/inicio"));
    const AuthState& state = _deps.auth->state();
    const QString text = state.user ? QStringLiteral("Sesión de administrador terminada — de vuelta a ") +
                                          state.user->username + QLatin1Char('.')
                                    : QStringLiteral("Sesión de administrador terminada.");
    root->toast().present(text, ToastKind::info, 460);
}

#include "moc_main_layout.cpp"
