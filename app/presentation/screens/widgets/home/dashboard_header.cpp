/*
 * Shows the register's state as a title and one main button, and runs what a press of that button
 * starts. A change in a watched provider leads to rebuild(), which computes the layout and the
 * lock and then replaces the whole content widget; press() later branches on that stored layout.
 * The longer actions are coroutines that can outlive the widget while a dialog or a delay is
 * pending. They therefore work on their own copy of the dependencies and test a QPointer before
 * they touch the header again after a wait. The sales screen is opened only while the header is
 * still visible.
 */
#include "presentation/screens/widgets/home/dashboard_header.h"

#include "config/router/app_router.h"
#include "core/app_error.h"
#include "core/delay.h"
#include "core/design/app_tone.h"
#include "core/format/format_helper.h"
#include "core/log_sink.h"
#include "core/providers/provider_ref.h"
#include "presentation/app_root.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/notifications/notification_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/widgets/home/dashboard_notifications_row.h"
#include "presentation/screens/widgets/home/notification_bell.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The switch has no default, so a compiler that checks enum switches can point out a colour added
// later. Success leaves by the break and shares the final return, which also gives the function a
// value on every path.
QColor stateColour(DashboardColour colour, const QWidget* widget) {
    switch (colour) {
        case DashboardColour::muted:
            return look::muted(widget);
        case DashboardColour::primary:
            return look::primary(widget);
        case DashboardColour::warning:
            return look::warning(widget);
        case DashboardColour::success:
            break;
    }
    return look::success(widget);
}

// Does nothing when no AppRoot is found for the widget. The flows below call it as their last
// step, so nothing of the header is used after the route has changed.
void goToSales(const QWidget* context) {
    if (AppRoot* root = AppRoot::of(context)) root->router().go(QStringLiteral("/ventas"));
}

}  // namespace

// The ref's callback serves later changes, so the first content needs the explicit rebuild() at
// the end. That call must come after _column is created, because rebuild() adds the new content to
// it.
DashboardHeader::DashboardHeader(HomeScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _ref(new ProviderRef(this, [this] { rebuild(); })) {
    setObjectName(QStringLiteral("DashboardHeader"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

// The destructor body runs before the members are destroyed, so the ref goes while _deps and
// _layout, which its callback uses through rebuild(), still exist.
DashboardHeader::~DashboardHeader() { delete _ref; }

// isVisible() is also false when a parent is hidden, so a header kept alive on a page that is not
// displayed counts as gone. This is a stricter test than the QPointer, which only tells whether
// the object exists, and it must come after it.
bool DashboardHeader::stillShown() const { return isVisible(); }

void DashboardHeader::rebuild() {
    const AuthState& session = _ref->watch(_deps.auth).state();
    const bool registerOpen = _ref->watch(_deps.fiscalClosure).state().openClosure.has_value();
    const auto& settings = _ref->watch(_deps.generalSettings).state();
    const auto& anyActive = _ref->watch(_deps.anyActiveShift).state();
    const auto& ownShift = _ref->watch(_deps.currentWorkShift).state();
    // The results are dropped on purpose: these three calls only subscribe.
    // DashboardNotificationsRow::hasBanners() reads the notices and the closed ids without
    // watching them, and the lock of the ready button is worked out again when the unlock changes.
    _ref->watch(_deps.visibleNotifications);
    _ref->watch(_deps.bannerDismissedIds);
    _ref->watch(_deps.saleUnlock);
    _layout = dashboardHeaderLayout(session, registerOpen, settings, anyActive, ownShift);
    // This lock concerns permission and is separate from _layout.locked. With another user's shift
    // open, _layout.locked is true but _buttonLocked stays false, and the grey fill and lock icon
    // come from the layout itself. A button locked here remains clickable, since the press leads
    // to the request that can unlock it.
    if (_layout.state == DashboardState::noRegister)
        _buttonLocked = !session.can(QLatin1String(kOpenKey));
    else if (_layout.state == DashboardState::ready)
        _buttonLocked = !_deps.salesAllowed();
    else
        _buttonLocked = false;

    // The old content may hold the button whose press led here.
    if (_content) {
        // deleteLater() waits for the event loop, so without hide() the old and the new content
        // would both take room in the column until then.
        _content->hide();
        _content->deleteLater();
    }
    _content = new QWidget(this);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    _column->addWidget(_content);

    // Decides who carries the bell: the notifications row brings its own, so the title row adds
    // one only when there are no banners. Testing this once keeps the two places from both showing
    // it.
    const bool banners = DashboardNotificationsRow::hasBanners(_deps);
    if (banners) column->addWidget(new DashboardNotificationsRow(_deps, _content));

    // A locked layout turns the bar and the title to the error colour, while the button below
    // still uses the state's colour. For a foreign shift that gives an error-coloured title over a
    // muted button.
    const QColor colour = _layout.locked ? look::error(this) : stateColour(_layout.colour, this);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* bar = new QFrame(_content);
    bar->setFixedSize(5, 30);
    bar->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(colour.name()));
    titleRow->addWidget(bar);
    auto* title = new QLabel(_layout.title, _content);
    title->setObjectName(QStringLiteral("dashboardTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: 800;%1")
                             .arg(_layout.locked ? QStringLiteral(" color: %1;").arg(colour.name()) : QString()));
    titleRow->addWidget(title);
    if (_layout.locked) {
        auto* warning = new QLabel(_content);
        warning->setObjectName(QStringLiteral("dashboardLockedIcon"));
        warning->setPixmap(AppIcons::pixmap(QStringLiteral("warning"), colour, 24, devicePixelRatioF()));
        titleRow->addWidget(warning);
    }
    titleRow->addStretch();
    if (!banners) titleRow->addWidget(new NotificationBell(_deps, _content));
    column->addLayout(titleRow);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(12);
    // A failed read leaves the layout's state at ready, so the error has to be tested before a
    // button is made; otherwise the header would offer a new sale without knowing the shift.
    if (_layout.error) {
        auto* error = new QLabel(QStringLiteral("No se pudo leer el estado de la caja: ") + *_layout.error, _content);
        error->setObjectName(QStringLiteral("dashboardError"));
        error->setWordWrap(true);
        setAppTone(error, AppTone::error);
        error->setStyleSheet(QStringLiteral("font-weight: 600;"));
        buttonRow->addWidget(error, 1);
    } else {
        const QColor fill = _buttonLocked ? look::muted(this) : stateColour(_layout.colour, this);
        auto* button = new QPushButton(_layout.buttonLabel, _content);
        button->setObjectName(QStringLiteral("dashboardMainButton"));
        button->setProperty("locked", _buttonLocked);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumHeight(56);
        button->setIconSize(QSize(24, 24));
        button->setIcon(AppIcons::icon(_buttonLocked ? QStringLiteral("lock") : _layout.icon, look::surface(this)));
        button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: "
                                             "14px; padding: 0 28px; font-size: 17px; font-weight: 800; }")
                                  .arg(fill.name(), look::surface(this).name()));
        TourTarget::mark(button, QStringLiteral("dashboardMain"));
        // The press reads _layout when it happens, not a copy taken here, so the action matches
        // the latest rebuild.
        connect(button, &QPushButton::clicked, this, [this] { press(); });
        buttonRow->addWidget(button);
        if (_layout.lockNote) {
            const QColor error = look::error(this);
            auto* chip = new QFrame(_content);
            chip->setObjectName(QStringLiteral("dashboardLockNote"));
            // The id selector keeps the background off the labels inside the chip. HexArgb is
            // needed because the plain colour name drops the alpha, and the 10% tint would be
            // painted as the full error colour.
            chip->setStyleSheet(QStringLiteral("#dashboardLockNote { background: %1; border-radius: 10px; }")
                                    .arg(look::withOpacity(error, 0.10).name(QColor::HexArgb)));
            auto* inside = new QHBoxLayout(chip);
            inside->setContentsMargins(10, 6, 12, 6);
            auto* info = new QLabel(chip);
            info->setPixmap(AppIcons::pixmap(QStringLiteral("info"), error, 18, devicePixelRatioF()));
            inside->addWidget(info);
            auto* note = new QLabel(*_layout.lockNote, chip);
            setAppTone(note, AppTone::error);
            note->setStyleSheet(QStringLiteral("font-size: 13px;"));
            inside->addWidget(note);
            buttonRow->addWidget(chip);
        }
        buttonRow->addStretch();
    }
    column->addLayout(buttonRow);
}

// The tasks returned by the flows are dropped. A QCoro task starts at once and goes on without its
// Task object, so press() returns at the flow's first real wait and the click handler does not
// block.
void DashboardHeader::press() {
    switch (_layout.state) {
        case DashboardState::adminSession:
            _deps.showAdminSessionSalesBlocked(this);
            return;
        case DashboardState::noRegister:
            openRegister();
            return;
        case DashboardState::shiftInactive:
            reloginAndStartShift();
            return;
        case DashboardState::foreignShift:
            showShiftConflictDialog(this);
            return;
        case DashboardState::ready:
            startSale();
            return;
    }
}

QCoro::Task<void> DashboardHeader::startSale() {
    QPointer<DashboardHeader> self(this);
    const HomeScreenDeps deps = _deps;
    QCoro::Task<bool> gate = deps.requestSaleUnlock(this);
    const bool allowed = co_await std::move(gate);
    // The order matters: stillShown() is a member call and may run only once self has proved that
    // the header exists.
    if (!allowed || !self || !stillShown()) co_return;
    goToSales(this);
}

// Asks for permission, then for the amount, and only then opens the register. Leaving either
// question without a yes or an amount ends the flow with nothing changed.
QCoro::Task<void> DashboardHeader::openRegister() {
    QPointer<DashboardHeader> self(this);
    const HomeScreenDeps deps = _deps;
    QCoro::Task<bool> gate = deps.allowOrUnlock(this, QString::fromLatin1(kOpenKey));
    const bool allowed = co_await std::move(gate);
    if (!allowed || !self) co_return;
    QCoro::Task<std::optional<double>> asking = deps.askOpeningAmount(this);
    const std::optional<double> amount = co_await std::move(asking);
    // Tests whether an amount was given, not its value: an opening amount of 0 goes on, an empty
    // answer stops.
    if (!amount || !self) co_return;
    try {
        // The amount is stored before any success message or navigation, and a throw ends the flow
        // in the catch block, so the sales screen is not opened over a register that failed to
        // open.
        deps.fiscalClosure->openClosure(*amount);
    } catch (const std::exception& error) {
        // Said, not swallowed: the cashier must know the register is still closed.
        const QString text = exceptionMessage(error);
        LogSink::log(QStringLiteral("❌ [Dashboard] Error al abrir la caja"), text);
        LogSink::debug(QStringLiteral("❌ [Dashboard] Error al abrir la caja: ") + text);
        if (self) {
            ToastOptions message;
            message.kind = ToastKind::error;
            Toast::showMessage(this, QStringLiteral("Error al abrir la caja: ") + text, message);
        }
        co_return;
    }
    // Uses the local copy of the dependencies, so the shift is read again even if the header has
    // gone. From here on the register is open; leaving the screen only skips the toast and the
    // navigation.
    deps.currentWorkShift->refresh();
    if (!self || !stillShown()) co_return;
    ToastOptions message;
    message.kind = ToastKind::success;
    message.width = 450;
    Toast::showMessage(
        this, QStringLiteral("Caja operativa iniciada con ") + FormatHelper::plainAmount(*amount, QStringLiteral("₡")),
        message);
    goToSales(this);
}

// A new shift needs a new login, so this logs out, waits for the login, asks for the opening
// amount and starts the shift for the session that results. Each wait can end the flow early.
QCoro::Task<void> DashboardHeader::reloginAndStartShift() {
    QPointer<DashboardHeader> self(this);
    const HomeScreenDeps deps = _deps;
    AppConfirmOptions options;
    options.icon = AppIcons::icon(QStringLiteral("swap_horiz"), look::warning(this));
    options.iconColor = look::warning(this);
    QCoro::Task<std::optional<bool>> asking =
        AppDialog::confirm(this, QStringLiteral("¿Abrir nuevo turno?"),
                           QStringLiteral("Para abrir un nuevo turno, es necesario iniciar una nueva sesión."),
                           QStringLiteral("Continuar"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // The answer is an optional bool, and an empty one also differs from true, so a dialog closed
    // without an answer stops the flow just like a refusal.
    if (confirmed != true || !self) co_return;
    PostLoginActionHolder& after = deps.postLoginAction.get();
    // Set before logout() so that the mark is in place for whatever reacts to the session change.
    // It is compared again after the login: if it no longer says openShift, this flow stops, and
    // otherwise it clears the mark before going on.
    after.set(PostLoginAction::openShift);
    deps.auth->logout();
    // The session has just ended, which may have taken the header down; the login needs a live
    // widget as its context.
    if (!self) co_return;
    QCoro::Task<bool> login = deps.login(this);
    const bool loggedIn = co_await std::move(login);
    if (!loggedIn || after.state() != PostLoginAction::openShift) co_return;
    after.set(PostLoginAction::none);
    // The timers come from the local copy, so this wait works even if the login replaced the
    // header. The check after it then ends the flow before a dialog is opened over a missing or
    // hidden widget.
    co_await delay(deps.timers.get(), 500ms);
    if (!self || !stillShown()) co_return;
    QCoro::Task<std::optional<double>> opening = deps.askOpeningAmount(this);
    const std::optional<double> amount = co_await std::move(opening);
    if (!amount || !self) co_return;
    std::optional<QString> failure;
    try {
        deps.fiscalClosure->startNewShift(*amount);
        deps.currentWorkShift->refresh();
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    // The exception's text was carried out of the catch block, so the success toast and the
    // navigation below are reached only when both calls in the try returned normally.
    if (failure) {
        if (self && stillShown()) {
            ToastOptions message;
            message.kind = ToastKind::error;
            Toast::showMessage(this, QStringLiteral("Error: ") + *failure, message);
        }
        co_return;
    }
    if (!self || !stillShown()) co_return;
    ToastOptions message;
    message.kind = ToastKind::success;
    message.width = 450;
    Toast::showMessage(this, QStringLiteral("Turno abierto exitosamente"), message);
    // The screen can be left during this pause, hence the second check before navigating; the
    // shift stays open either way.
    co_await delay(deps.timers.get(), 300ms);
    if (!self || !stillShown()) co_return;
    goToSales(this);
}

QCoro::Task<void> showShiftConflictDialog(QWidget* context) {
    AppDialogFields fields;
    fields.title = QStringLiteral("Acceso Restringido");
    fields.message = QStringLiteral(
        "Existe un turno abierto que no corresponde a tu usuario. El usuario anterior debe "
        "cerrar su turno o debes cerrar la caja global.");
    fields.confirmLabel = QStringLiteral("Entendido");
    // There is nothing to choose, so no cancel label is set, and the answer awaited at the end is
    // dropped.
    fields.cancelLabel = std::nullopt;
    fields.icon = AppIcons::icon(QStringLiteral("person_off"), look::error(context));
    fields.iconColor = look::error(context);
    auto* dialog = new AppDialog(fields);
    dialog->setObjectName(QStringLiteral("shiftConflictDialog"));
    QCoro::Task<std::optional<bool>> shown = AppDialog::present(context, dialog);
    co_await std::move(shown);
}

#include "moc_dashboard_header.cpp"
