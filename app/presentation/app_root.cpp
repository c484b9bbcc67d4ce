#include "presentation/app_root.h"

#include "config/navigation/fixed_permission_check.h"
#include "config/router/app_router.h"
#include "core/design/design.h"
#include "core/design/theme_controller.h"
#include "core/providers/time_providers.h"
#include "platform/plugin_registry.h"
#include "platform/system_appearance.h"
#include "presentation/app_routes.h"
#include "presentation/app_scope.h"
#include "presentation/layouts/router_view.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/mobile_device_request_layer.h"
#include "presentation/overlays/popup_route_tracker.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/preferences_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/theme/app_theme_providers.h"
#include "presentation/screens/onboarding/onboarding_tour_overlay.h"
#include "presentation/screens/support/chat/support_chat_layer.h"
#include "presentation/widgets/keyboard/keyboard_inset.h"

#include <QApplication>
#include <QVBoxLayout>

AppRoot::AppRoot(AppRootOptions options, QWidget* parent) : QWidget(parent), _registry(options.registry) {
    setObjectName(QStringLiteral("appRoot"));
    if (!options.access) _ownAccess = std::make_unique<FixedPermissionCheck>();
    _access = options.access ? options.access : _ownAccess.get();
    followTheme();
    _popups = new PopupRouteTracker(this);
    _router = new AppRouter(options.routes ? *options.routes : appRoutes(), *_access, this);
    _routerView = new RouterView(*_router, options.shellLayout ? options.shellLayout : appShellLayout(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_routerView);
    _dialogs = new DialogHost(_popups, this);
    for (auto kind : {OverlayKind::FloatingFields, OverlayKind::OnboardingTour, OverlayKind::PhoneRequests,
                      OverlayKind::SupportChat})
        _overlays.append(new OverlayLayer(kind, this));
    _tourPaint = new OverlayPaintLayer(OverlayKind::OnboardingTour, this);
    // The run's timers, so that a test's container runs the toast on manual time.
    _toast = new Toast(this, AppScope::isSet() ? AppScope::context().read(timersProvider) : Timers::system());
    _keyboardInset = new InputMethodKeyboardInset(this);
    connect(_dialogs, &DialogHost::layersChanged, this, &AppRoot::restack);
    restack();
    _router->start(options.platformRoute);
    addOnboardingTour();
    addPhoneRequests();
    addSupportChat();
}

// The onboarding tour for the whole run; only with a provider container.
void AppRoot::addOnboardingTour() {
    if (AppScope::isSet()) new OnboardingTourOverlay(onboardingScreenDeps(AppScope::context()), *this);
}

// The phones' access requests, for the whole run; only with a provider
// container (the application, not tools or bare tests).
void AppRoot::addPhoneRequests() {
    if (!AppScope::isSet()) return;
    AppContext& context = AppScope::context();
    MobileDeviceRequestLayer::Setup setup;
    setup.dialogs = _dialogs;
    setup.currentPath = [router = _router] { return router->currentLocation().section(QLatin1Char('?'), 0, 0); };
    setup.clock = &context.read(clockProvider);
    setup.preferences = &context.read(safeSharedPreferencesProvider);
    setup.security = securityDeps(context);
    auto* layer = new MobileDeviceRequestLayer(context.read(generalSettingsProvider), std::move(setup),
                                               &overlay(OverlayKind::PhoneRequests));
    connect(_router, &AppRouter::locationChanged, layer, &MobileDeviceRequestLayer::routeChanged);
}

// The support chat window above every page, for the whole run.
void AppRoot::addSupportChat() {
    if (!AppScope::isSet()) return;
    auto path = [router = _router] { return router->currentLocation().section(QLatin1Char('?'), 0, 0); };
    auto* chat = new SupportChatLayer(supportScreenDeps(AppScope::context()), path, &overlay(OverlayKind::SupportChat));
    connect(_router, &AppRouter::locationChanged, chat, &SupportChatLayer::routeChanged);
}

// Open dialogs are answered while every page still stands; left waiting, their
// askers would never finish.
AppRoot::~AppRoot() { _dialogs->answerAllNow(); }

// The bundle of the general settings, applied again at each new one and, in
// "system" mode, at each change of the desktop's choice. Without a provider
// container (tests, tools) the default style in light mode.
void AppRoot::followTheme() {
    const auto appearance = _registry ? _registry->get<platform::SystemAppearance>() : nullptr;
    std::function<bool()> systemIsDark;
    if (appearance) systemIsDark = [appearance] { return appearance->isDark(); };
    _theme = new ThemeController(std::move(systemIsDark), this);
    // The pages lay the theme's colours into their style sheets as they are
    // built: another theme builds them again, so the whole window follows.
    connect(_theme, &ThemeController::applied, this, [this] {
        if (_routerView) _routerView->rebuild();
    });
    if (appearance) _appearanceChanges = appearance->subscribe([this] { _theme->followSystem(); });
    if (!AppScope::isSet()) {
        _theme->apply(AppThemeBundle::forSettings({}, {}));
        return;
    }
    AppThemeNotifier& themes = AppScope::context().read(appThemeProvider);
    _theme->apply(themes.state());
    connect(&themes, &NotifierBase::changed, this, [this, &themes] { _theme->apply(themes.state()); });
}

void AppRoot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Design::setWindowSize(size());
}

OverlayLayer& AppRoot::overlay(OverlayKind kind) const { return *_overlays[int(kind)]; }

void AppRoot::setKeyboardInset(KeyboardInset* inset) {
    if (!inset) return;
    inset->setParent(this);
    delete _keyboardInset;
    _keyboardInset = inset;
}

AppRoot* AppRoot::of(const QWidget* widget) {
    for (auto* w = widget; w; w = w->parentWidget())
        if (auto* root = qobject_cast<AppRoot*>(const_cast<QWidget*>(w))) return root;
    return widget ? widget->window()->findChild<AppRoot*>() : nullptr;
}

// Dialogs above the pages, the overlay layers above the dialogs in their
// fixed order (the tour's paint layer right above the tour's layer), the
// toast above all.
void AppRoot::restack() {
    _dialogs->raise();
    for (auto* layer : _overlays) {
        layer->raise();
        if (layer->kind() == OverlayKind::OnboardingTour) _tourPaint->raise();
    }
    _toast->raise();
}

void installApplicationFont() {
    QFont font(QStringLiteral("Open Sans"));
    // Messages carry emoji ("🖨️", "❌", "👋"), which Open Sans lacks.
    font.setFamilies({QStringLiteral("Open Sans"), QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(14);
    QApplication::setFont(font);
}

QWidget* createAppRoot(const AppLaunch& launch) {
    installApplicationFont();
    AppRootOptions options;
    options.registry = launch.registry;
    return new AppRoot(std::move(options));
}

#include "moc_app_root.cpp"
