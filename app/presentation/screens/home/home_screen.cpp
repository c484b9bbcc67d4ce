/*
 * Lays out the home page and decides when it asks for a login. The content fills the page, while
 * the support banner and button float above it and are placed again on each resize. The first time
 * the page is shown without a user, and when a support session ends, a coroutine waits briefly,
 * checks that the page is still there and visible, and then opens the login dialog or goes back to
 * the home route.
 */
#include "presentation/screens/home/home_screen.h"

#include "config/router/app_router.h"
#include "core/delay.h"
#include "core/providers/time_providers.h"
#include "presentation/app_root.h"
#include "presentation/layouts/router_view.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/support/support_fab.h"
#include "presentation/screens/support/support_session_banner.h"
#include "presentation/screens/widgets/home/dashboard_header.h"
#include "presentation/screens/widgets/home/summary_section.h"
#include "presentation/screens/widgets/home/ventas_table.h"
#include "presentation/utils/shell_colors.h"

#include <QGraphicsBlurEffect>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {
// Where the support button's circle stands from the page's right and bottom.
constexpr int kFabRight = 56;
constexpr int kFabBottom = 65;
}  // namespace

// The table alone has a stretch factor, so it takes the height the header and the summary leave.
QWidget* buildMainContent(const HomeScreenDeps& deps, QWidget* parent) {
    auto* content = new QWidget(parent);
    content->setObjectName(QStringLiteral("MainContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#MainContent { background: %1; border-left: 1px solid %2; }")
                               .arg(look::surface(parent).name(), look::border(parent).name(QColor::HexArgb)));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 0);
    column->setSpacing(0);
    column->addWidget(new DashboardHeader(deps, content));
    column->addSpacing(10);
    column->addWidget(new SummarySection(deps, content));
    column->addSpacing(10);
    column->addWidget(new VentasTable(deps, content), 1);
    column->addSpacing(10);
    return content;
}

HomeScreen::HomeScreen(HomeScreenDeps deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("HomeScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* content = buildMainContent(_deps, this);
    // The sales end above the support button, so that it never hides a row
    // or its buttons, however the list is scrolled.
    QMargins margins = content->layout()->contentsMargins();
    margins.setBottom(SupportFab::reachFrom(kFabBottom));
    content->layout()->setContentsMargins(margins);
    layout->addWidget(content);
    // Above the content, placed on every resize.
    _banner = new SupportSessionBanner(_deps.support, this);
    // The run's first home page greets; one built again on a return rests.
    SupportFabGreetingHolder& greeted = _deps.supportFabGreeted.get();
    // The greeting flag must be read before the next line sets it; the other way round, no page
    // would get the 2.
    _fab = new SupportFab(_deps.support, this, greeted.state() ? 0 : 2);
    greeted.set(true);
    AuthNotifier& auth = _deps.auth.get();
    // Starts from the present state, so the first change is compared with something real.
    _previous = auth.state();
    connect(&auth, &NotifierBase::changed, this, [this, &auth] {
        // A support session has ended when the state before had an end time for it and the new one
        // has no user. An ordinary logout lacks the first half. `_previous` is updated before the
        // reaction starts, so the next change is compared with this one.
        const bool supportEnded = _previous.supportSessionUntil && !auth.state().user;
        _previous = auth.state();
        if (supportEnded) onSupportSessionEnded();
    });
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _banner->place();
    // Raised after placing, so the content cannot cover it; the button follows and so lies above
    // the banner.
    _banner->raise();
    _fab->placeAt(kFabRight, kFabBottom);
    _fab->raise();
}

void HomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page is shown again whenever it returns from being hidden; only the first time may lead to
    // the login.
    if (_appeared) return;
    _appeared = true;
    firstAppearance();
}

QCoro::Task<void> HomeScreen::firstAppearance() {
    if (_deps.auth->state().user) co_return;
    QPointer<HomeScreen> self(this);
    co_await delay(_deps.timers.get(), 150ms);
    // All of this can change during the wait: the page may be gone or hidden, or another caller
    // may have opened the login.
    if (!self || !isVisible() || LoginDialog::isShowing()) co_return;
    co_await _deps.showLoginDialog(this);
}

QCoro::Task<void> HomeScreen::onSupportSessionEnded() {
    QPointer<HomeScreen> self(this);
    co_await delay(_deps.timers.get(), 300ms);
    if (!self || !isVisible() || LoginDialog::isShowing()) co_return;
    AppRoot* root = AppRoot::of(this);
    if (!root) co_return;
    // Dialogs left from the ended session are closed first, so the login does not open on top of
    // them.
    root->dialogs().closeAll();
    if (root->router().current().location.path == QLatin1String("/inicio"))
        co_await _deps.showLoginDialog(this);
    else
        root->router().go(QStringLiteral("/inicio"));
}

// Blurs the pages while the login is open. The pages may be destroyed during the wait, hence the
// guarded pointer. Setting a null effect at the end also deletes the blur, which the widget owns.
QCoro::Task<void> HomeScreen::showLoginDialog(QWidget* context, AppContext& providers) {
    AppRoot* root = AppRoot::of(context);
    QPointer<QWidget> pages = root ? &root->routerView() : nullptr;
    if (pages) {
        auto* blur = new QGraphicsBlurEffect;
        blur->setBlurRadius(4);
        pages->setGraphicsEffect(blur);
    }
    co_await LoginDialog::present(context, loginScreenDeps(providers));
    if (pages) pages->setGraphicsEffect(nullptr);
}

#include "moc_home_screen.cpp"
