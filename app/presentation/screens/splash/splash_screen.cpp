/*
 * Shows the start-up card and connects the start-up work to it. The constructor builds the
 * widgets, packs the work into a set of callbacks and hands them to a SplashSequence, which the
 * first show event starts. Changes in the sequence or in the version information lead to `redraw`,
 * which reads both afresh. The `go` callback leaves this screen through the router and then begins
 * the database check. The help link takes a separate path that enlarges the window and opens the
 * support chat.
 */
#include "presentation/screens/splash/splash_screen.h"

#include "config/router/app_router.h"
#include "core/clock.h"
#include "core/installation_settings.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "platform/plugin_registry.h"
#include "platform/window_manager.h"
#include "presentation/app_root.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"
#include "presentation/screens/splash/splash_sequence.h"
#include "presentation/screens/update/update_dialog.h"
#include "presentation/startup/database_integrity_notice.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/hidden_log_viewer.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The working form of the window, in this order: normal title bar, at least
// 1024 x 700, maximised, resizable, focused.
void expandWindow(QWidget* context) {
    // Does nothing when the widget has no AppRoot, the root has no registry or the registry has no
    // window manager.
    AppRoot* root = AppRoot::of(context);
    auto manager = root && root->registry() ? root->registry()->get<platform::WindowManager>() : nullptr;
    if (!manager) return;
    manager->setTitleBarStyle(platform::TitleBarStyle::normal);
    manager->setMinimumSize(QSize(1024, 700));
    manager->maximize();
    manager->setResizable(true);
    manager->focus();
}

}  // namespace

SplashScreen::SplashScreen(SplashScreenDeps deps, QWidget* parent) : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("SplashScreen"));
    setAttribute(Qt::WA_StyledBackground);
    const QColor card = look::onSurface(this);  // the inverse surface
    const QColor onCard = look::surface(this);
    setStyleSheet(QStringLiteral("#SplashScreen { background: %1; } #splashCard { background: %2; border-radius: 12px;"
                                 " border: 1px solid %3; } #splashCard QLabel { color: %4; }")
                      .arg(look::surface(this).name(), card.name(),
                           look::withOpacity(onCard, 0.12).name(QColor::HexArgb), onCard.name()));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("splashCard"));
    // Equal maximum and minimum sizes pin the card at 600 x 350, so changing texts cannot resize
    // it.
    frame->setMaximumSize(600, 350);
    frame->setMinimumSize(600, 350);
    outer->addWidget(frame, 0, Qt::AlignCenter);

    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(40, 30, 40, 30);
    column->setSpacing(0);
    column->addStretch();
    auto* logo = new QLabel(frame);
    logo->setObjectName(QStringLiteral("splashLogo"));
    const QPixmap image(QStringLiteral(":/assets/images/tolvanologo.png"));
    // A missing or unreadable image gives a null pixmap; an icon in the card's text colour then
    // takes its place.
    if (image.isNull()) {
        logo->setPixmap(AppIcons::pixmap(QStringLiteral("storefront"), onCard, 80, devicePixelRatioF()));
    } else {
        // Scales to physical pixels and then tags the pixmap with the ratio, which keeps it sharp:
        // at a ratio of 1.5 it fits a box of 150 x 150 pixels but is laid out within 100 x 100.
        const qreal dpr = devicePixelRatioF();
        QPixmap scaled = image.scaled(QSize(100, 100) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(dpr);
        logo->setPixmap(scaled);
    }
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedHeight(100);
    new HiddenLogViewer(logo, _deps.clock.get(), _deps.security);
    column->addWidget(logo);
    column->addSpacing(20);
    auto* name = new QLabel(QStringLiteral("Tolvano POS"), frame);
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("font-size: 36px; font-weight: 100; letter-spacing: 2px;"));
    column->addWidget(name);
    column->addSpacing(8);
    // The blank holds the place until version data arrives; `redraw` falls back to the same blank.
    _version = new QLabel(QStringLiteral(" "), frame);
    _version->setObjectName(QStringLiteral("splashVersion"));
    _version->setAlignment(Qt::AlignCenter);
    _version->setStyleSheet(
        QStringLiteral("font-size: 12px; color: %1;").arg(look::withOpacity(onCard, 0.5).name(QColor::HexArgb)));
    column->addWidget(_version);
    column->addStretch();
    _status = new QLabel(frame);
    _status->setObjectName(QStringLiteral("splashStatus"));
    _status->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 500;"));
    column->addWidget(_status);
    column->addSpacing(8);
    _progress = new QProgressBar(frame);
    _progress->setObjectName(QStringLiteral("splashProgress"));
    // A thousand steps make the bar move finely: `redraw` multiplies the sequence's progress by
    // 1000, so 0.25 becomes 250.
    _progress->setRange(0, 1000);
    _progress->setTextVisible(false);
    _progress->setFixedHeight(4);
    _progress->setStyleSheet(
        QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; }"
                       "QProgressBar::chunk { background: %2; border-radius: 2px; }")
            .arg(look::withOpacity(onCard, 0.10).name(QColor::HexArgb), look::primary(this).name()));
    column->addWidget(_progress);
    column->addSpacing(8);
    _help = new QLabel(frame);
    _help->setObjectName(QStringLiteral("splashHelp"));
    _help->setTextFormat(Qt::RichText);
    // The link target is a dummy. QLabel does not open links itself unless told to, so a click
    // arrives as `linkActivated`.
    _help->setText(QStringLiteral("<span style='font-size:11px; opacity:0.55'>¿Problemas para iniciar? </span>"
                                  "<a href='#' style='font-size:11px; color:%1; font-weight:600; text-decoration:none'>"
                                  "Solicitar asistencia</a>")
                       .arg(look::primary(this).name()));
    _help->setFixedHeight(16);
    connect(_help, &QLabel::linkActivated, this, [this] { openHelp(); });
    _help->setVisible(false);
    column->addWidget(_help);

    VersionInfoNotifier& version = _deps.versionInfo.get();
    connect(&version, &NotifierBase::changed, this, &SplashScreen::redraw);

    // These two are fetched now and captured by reference in the steps below, so both must outlive
    // the running sequence. The closing and billing settings are captured as handles instead,
    // which puts off their creation.
    StartupSupportServices& support = _deps.startupSupport.get();
    GeneralSettingsNotifier& general = _deps.generalSettings.get();
    // A step may resume after this screen has been deleted. The QPointer is null by then, and the
    // steps that need the screen test it first.
    QPointer<SplashScreen> self(this);
    SplashSteps steps;
    // Waits for the settings to finish loading and yields no client id if they ended without data.
    // As in the other coroutine lambdas here, captures are read through the lambda object and not
    // copied into the coroutine, so the stored callback must live until the coroutine ends.
    steps.waitGeneralSettingsClientId = [&general]() -> QCoro::Task<std::optional<QString>> {
        const auto value = co_await recordLoaded(general);
        co_return value.isData() ? value.value()->clientId : std::nullopt;
    };
    // Read when their turn comes: creating them loads them.
    steps.waitClosingSettings = [closing = _deps.closingSettings]() -> QCoro::Task<void> {
        co_await recordLoaded(closing.get());
    };
    steps.waitBillingSettings = [billing = _deps.billingSettings]() -> QCoro::Task<void> {
        co_await recordLoaded(billing.get());
    };
    // A failure to store the id is logged and becomes an empty id, so this exception does not
    // break into the sequence.
    steps.installationClientId = [] {
        try {
            return InstallationSettings::ensureClientId();
        } catch (const InstallationSettingsError& error) {
            LogSink::log(QStringLiteral("⚠️ [Instalación] No se pudo guardar el identificador de la instalación"),
                         exceptionMessage(error));
            return QString();
        }
    };
    steps.publishClientId = [](const QString& id) { publishInstallationClientId(id); };
    steps.reportVersion = [&support](QString id) { return support.reportVersion(std::move(id)); };
    steps.findUpdate = [&support] { return support.findUpdate(); };
    // BillingPrinterHelper::warmUp on this screen's own providers.
    steps.warmUpPrinter = [printer = _deps.invoicePrinter] { return printer->warmUp(); };
    // With nothing to await, the `co_return` is what makes this lambda a coroutine. If the screen
    // is gone the step simply completes.
    steps.expandWindow = [self]() -> QCoro::Task<void> {
        if (self) expandWindow(self);
        co_return;
    };
    // The update is taken by value, so the coroutine owns its copy while the dialog is awaited.
    steps.showUpdate = [self, updates = _deps.update](std::optional<AvailableUpdate> update) -> QCoro::Task<void> {
        if (self) co_await UpdateDialog::showIfAvailable(self, updates, std::move(update));
    };
    // Finds the root through the screen before navigating, then uses that root for both the route
    // and the integrity check. Without a screen or a root neither happens.
    steps.go = [self, lifecycle = _deps.databaseLifecycle](const QString& path) {
        AppRoot* root = self ? AppRoot::of(self) : nullptr;
        if (!root) return;
        root->router().go(path);
        // Too slow for the start itself; the window is in use meanwhile.
        checkDatabaseIntegrity(lifecycle, root);
    };
    // The steps are moved in, so they must be complete by this point. The sequence has to exist
    // before the `redraw` below, which reads its status, progress and help flag.
    _sequence = new SplashSequence(std::move(steps), _deps.timers.get(), this);
    connect(_sequence, &SplashSequence::changed, this, &SplashScreen::redraw);
    redraw();
}

// Stops the sequence while `_deps` and the labels still exist. Members are destroyed after this
// body, and child objects, the sequence among them, later still in the QWidget destructor.
SplashScreen::~SplashScreen() { _sequence->stop(); }

// Qt sends a show event again whenever the window is shown anew, so the flag keeps the sequence
// from being started twice.
void SplashScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started) return;
    _started = true;
    _sequence->start();
}

// Serves both change signals and sets every changing widget from current state, so the order in
// which the signals arrive does not matter. Version information that is still loading or has
// failed shows as a blank.
void SplashScreen::redraw() {
    _status->setText(_sequence->statusText());
    _progress->setValue(int(_sequence->progress() * 1000));
    _help->setVisible(_sequence->helpShown());
    const auto& version = _deps.versionInfo->state();
    _version->setText(version.isData()
                          ? version.value()->fullLabel() + QStringLiteral(" · ") + version.value()->installSourceLabel()
                          : QStringLiteral(" "));
}

// Enlarges the window first, as the chat opens from the small start-up window. The sequence is not
// stopped and may run its own expand step later, which applies the same settings again.
void SplashScreen::openHelp() {
    expandWindow(this);
    _deps.supportChat->open();
}

#include "moc_splash_screen.cpp"
