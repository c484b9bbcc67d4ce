/*
 * Shows the running closure, or the user's own shift, and starts the flows that close them or move
 * money. The card watches several providers, and a change in them leads to rebuild, which throws
 * the old content away and builds it again from the summary. Rebuild first works out `_view` and
 * creates `_content`; the build methods read both, so they must not be called before that. The two
 * closing flows are coroutines that can outlast the card, which is why they keep their own copies
 * and check that it still exists.
 */
#include "presentation/screens/register/current_closure/current_closure_card.h"

#include "config/router/app_router.h"
#include "core/design/app_tone.h"
#include "core/providers/provider_ref.h"
#include "core/providers/time_providers.h"
#include "presentation/app_root.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"
#include "presentation/screens/register/current_closure/closure_card_parts.h"
#include "presentation/screens/register/current_closure/global_close.h"
#include "presentation/screens/register/shifts/close_shift_modal.h"
#include "presentation/screens/register/shifts/confirm_shift_closure_dialog.h"
#include "presentation/screens/widgets/security/key_unlock.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/status_chip.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Used both for the lock on the close button and for the check when it is pressed, so the look and
// the check ask for the same permission.
constexpr const char* kCloseKey = "caja.cerrar";

// The disabled state reuses the same colour at 0.35 opacity, so each button fades in its own tint.
QPushButton* cardButton(const QString& name, const QString& text, const QColor& colour, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(46);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: "
                                         "10px; padding: 0 22px; font-weight: 800; font-size: 14px; }"
                                         "QPushButton:disabled { background: %2; }")
                              .arg(colour.name(), look::withOpacity(colour, 0.35).name(QColor::HexArgb)));
    return button;
}

QLabel* centredNote(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    setAppTone(label, AppTone::muted);
    return label;
}

}  // namespace

// The column and the state view must exist before the closing rebuild call, which uses both. That
// first call also registers the watches, so later provider changes reach the card.
CurrentClosureCard::CurrentClosureCard(const RegisterScreenDeps& deps, FiscalClosureModel closure,
                                       std::vector<CashMovementModel> movements, QWidget* parent)
    : QFrame(parent),
      _deps(deps),
      _ref(new ProviderRef(this, [this] { rebuild(); })),
      _closure(std::move(closure)),
      _movements(std::move(movements)) {
    setObjectName(QStringLiteral("CurrentClosureCard"));
    setStyleSheet(QStringLiteral("#CurrentClosureCard { background: %1; border: 1px solid %2; border-radius: 18px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    _column = new QVBoxLayout(this);
    auto* error = new QWidget(this);
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    errorColumn->addWidget(
        centredNote(QStringLiteral("closureCardError"), QStringLiteral("Error al cargar el cierre"), error));
    errorColumn->addStretch();
    _state = new AsyncStateView({.spinnerSize = 32, .error = error, .sizeToShownFace = true}, this);
    _column->addWidget(_state);
    rebuild();
}

// Deleted here, while the card's members still exist, so that no late change can call rebuild on a
// card that is half destroyed.
CurrentClosureCard::~CurrentClosureCard() { delete _ref; }

void CurrentClosureCard::setClosure(FiscalClosureModel closure, std::vector<CashMovementModel> movements) {
    // Equal data is dropped early, because a rebuild replaces every widget in the content and
    // would lose the scroll position for nothing.
    if (closure == _closure && movements == _movements) return;
    _closure = std::move(closure);
    _movements = std::move(movements);
    rebuild();
}

// Runs for the first build, for changed data from the owner and for provider changes. It replaces
// the content as a whole instead of updating widgets, so nothing outside should hold on to a
// widget inside `_content`.
void CurrentClosureCard::rebuild() {
    const AsyncValue<ClosureSummary>& summary = _ref->watch(_deps.currentClosure).state();
    const AuthState& session = _ref->watch(_deps.auth).state();
    const GeneralSettingsModel* settings = _ref->watch(_deps.generalSettings).state().value();
    const AsyncValue<std::optional<WorkShiftModel>>& shiftState = _ref->watch(_deps.currentWorkShift).state();
    // The results of these two watches are not used: they only make new invoices or movements
    // trigger a rebuild. The movements shown still come from `_movements`, which setClosure
    // replaces.
    _ref->watch(_deps.todayInvoices);
    _ref->watch(_deps.cashMovements);

    const QWidget* top = window();
    // window() returns the card itself when it has no parent window, and its own height says
    // nothing about the screen, so that case is not compact. In a 1280 by 650 window the card is
    // compact with margin 12; at 1280 by 800 it gets margin 20, and at 500 by 800 it keeps normal
    // sizes but margin 12.
    const bool compact = top && top != this && top->height() < 700;
    const int margin = !compact && top && top->width() >= 600 ? 20 : 12;
    _column->setContentsMargins(margin, margin, margin, margin);

    // The old content may hold the button whose press led here.
    if (_content) {
        // The state view is told to drop the old content before that is hidden and queued for
        // deletion. deleteLater leaves the pressed button alive until control is back in the event
        // loop; a direct delete could destroy it during its own click signal.
        _state->replaceData(nullptr);
        _content->hide();
        _content->deleteLater();
        _content = nullptr;
    }
    // A failed reload keeps the last summary it had.
    const ClosureSummary* read = summary.isError() && summary.value() ? summary.value() : _state->follow(summary, {});
    // Without a summary there is nothing to build: `_content` stays null and `_view` keeps its
    // last value until a later rebuild.
    if (!read) return;
    _content = new QWidget(_state);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 8 : 14);
    _state->replaceData(_content);
    _state->showData(false);

    // The closure in the summary is preferred; the one handed in by the owner is only the fallback
    // when the summary has none.
    const FiscalClosureModel shown = read->closure ? *read->closure : _closure;
    // A shift counts only when the state is plain data. A value carried along by another state is
    // ignored, and the value itself may be empty when the user has no shift.
    const std::optional<WorkShiftModel> shift =
        shiftState.value() && shiftState.isData() ? *shiftState.value() : std::optional<WorkShiftModel>{};
    // Has to come before the build calls below, which take their permissions, hidden parts and
    // shift or global form from `_view`.
    _view = closureCardView(shown, settings, shift, session);

    column->addWidget(buildHeader(shown, shift, compact));
    column->addWidget(buildButtons(shown, shift));
    auto* scroll = new QScrollArea(_content);
    scroll->setObjectName(QStringLiteral("closureCardBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // `shiftView` is true only when a shift is present, so dereferencing it is valid in that
    // branch. The bodies are created without a parent, and setWidget takes ownership of them.
    scroll->setWidget(_view.shiftView ? buildShiftBody(*shift, compact) : buildGlobalBody(compact));
    column->addWidget(scroll, 1);
    // The footer sits outside the scroll area, so the money boxes stay in view however long the
    // body is.
    if (_view.showMoneyActions) column->addWidget(buildFooter(shown.id, compact));
}

// Reads `shift` only under `shiftView`, which guarantees that there is one. In the global form the
// second line gives the closure's number instead of a start time.
QWidget* CurrentClosureCard::buildHeader(const FiscalClosureModel& shown, const std::optional<WorkShiftModel>& shift,
                                         bool compact) {
    auto* header = new QWidget(_content);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(10);
    auto* title = new QLabel(
        _view.shiftView ? QStringLiteral("Turno Actual #%1").arg(shift->id) : QStringLiteral("Cierre Global"), header);
    title->setObjectName(QStringLiteral("closureCardTitle"));
    title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 800;").arg(compact ? 18 : 22));
    titleRow->addWidget(title);
    const QColor chipColour = _view.closed ? look::error(this) : look::success(this);
    auto* chip = new QLabel(_view.closed ? QStringLiteral("Cerrado") : QStringLiteral("Abierto"), header);
    chip->setObjectName(QStringLiteral("closureCardChip"));
    setChipLook(chip, {.ink = chipColour, .fill = look::withOpacity(chipColour, 0.14), .radius = 9, .fontSize = 12});
    titleRow->addWidget(chip);
    titleRow->addStretch();
    column->addLayout(titleRow);
    if (_view.shiftView) {
        // The name is that of the user logged in, not one read from the shift.
        const std::optional<UserModel>& user = _deps.auth.get().state().user;
        column->addWidget(
            centredNote(QStringLiteral("closureCardUser"),
                        QStringLiteral("Usuario: ") + (user ? user->username : QStringLiteral("Desconocido")), header));
    }
    QLabel* since = centredNote(QStringLiteral("closureCardSince"),
                                _view.shiftView ? QStringLiteral("Inició: ") + cardTime(shift->startTime)
                                                : QStringLiteral("Cierre #%1").arg(shown.id),
                                header);
    column->addWidget(since);
    // centredNote centres its text, so the notes are turned to the left here in one pass. The
    // title and the chip are skipped, and the search stays at direct children.
    for (QLabel* line : header->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        if (line != title && line != chip) line->setAlignment(Qt::AlignLeft);
    return header;
}

QWidget* CurrentClosureCard::buildButtons(const FiscalClosureModel& shown, const std::optional<WorkShiftModel>& shift) {
    auto* bar = new QWidget(_content);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch();
    if (_view.shiftView) {
        QPushButton* closeShift =
            cardButton(QStringLiteral("closeShiftButton"), QStringLiteral("CERRAR TURNO"), look::warning(this), bar);
        // Copied because `shift` refers to a local of rebuild, which is gone by the time the
        // button is clicked.
        const WorkShiftModel current = *shift;
        connect(closeShift, &QPushButton::clicked, this, [this, current] { closeShiftPressed(current); });
        row->addWidget(closeShift);
    }
    // Without the permission the button is muted and shows a lock but can still be clicked, since
    // the press leads to the unlock step in closeBoxPressed. Only a closed closure disables it.
    const bool mayClose = _deps.auth.get().state().can(QLatin1String(kCloseKey));
    QPushButton* closeBox = cardButton(QStringLiteral("closeBoxButton"), QStringLiteral("CERRAR CAJA"),
                                       mayClose ? look::primary(this) : look::muted(this), bar);
    closeBox->setProperty("locked", !mayClose);
    if (!mayClose) closeBox->setIcon(AppIcons::icon(QStringLiteral("lock"), Qt::white));
    closeBox->setEnabled(!_view.closed);
    TourTarget::mark(closeBox, QStringLiteral("closeBox"));
    const qint64 closureId = shown.id;
    const bool shiftsOn = _view.shiftsOn;
    // The id, the shift and the shift setting are captured as they were at this build. When a
    // watched provider changes, rebuild makes a new button with fresh values.
    connect(closeBox, &QPushButton::clicked, this,
            [this, closureId, shiftsOn, shift] { closeBoxPressed(closureId, shiftsOn, shift); });
    row->addWidget(closeBox);
    row->addStretch();
    return bar;
}

QWidget* CurrentClosureCard::buildGrid(const MethodAmounts& amounts, bool compact, QWidget* parent) {
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("closureCardGrid"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(compact ? 6 : 10);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    int index = 0;
    // Cells fill from left to right in two equal columns: the third method has index 2 and lands
    // in row 1, column 0. No methods give an empty grid.
    for (const auto& [method, amount] : amounts) {
        // The icon depends only on the method's name, whatever its case: "Tarjeta" gets the card
        // icon, and a name without that word gets the payments icon.
        const QString icon = method.toLower().contains(QLatin1String("tarjeta")) ? QStringLiteral("credit_card")
                                                                                 : QStringLiteral("payments");
        layout->addWidget(
            new ClosureFieldItem(icon, method, cardAmount(amount, currencySymbolRead(_deps.generalSettings.get())),
                                 {.compact = compact}, grid),
            index / 2, index % 2);
        ++index;
    }
    return grid;
}

// Expects the pair from calculateTotals, with withdrawals at 0 or below. {100, 0} gives a single
// "Ingresos" item across the full width, {100, -30} gives two equal halves, and {0, 0} gives null,
// so callers must check before adding the row.
QWidget* CurrentClosureCard::buildMovementsRow(std::pair<double, double> totals, bool compact, QWidget* parent) {
    const auto [added, withdrawn] = totals;
    if (!(added > 0 || withdrawn < 0)) return nullptr;
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("closureCardMovements"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(compact ? 6 : 10);
    if (added > 0)
        row->addWidget(new ClosureFieldItem(QStringLiteral("add_circle"), QStringLiteral("Ingresos"),
                                            addedAmount(added, currencySymbolRead(_deps.generalSettings.get())),
                                            {.compact = compact, .valueColour = look::success(this)}, box),
                       1);
    if (withdrawn < 0)
        row->addWidget(new ClosureFieldItem(QStringLiteral("remove_circle"), QStringLiteral("Retiros"),
                                            withdrawnAmount(withdrawn, currencySymbolRead(_deps.generalSettings.get())),
                                            {.compact = compact, .valueColour = look::error(this)}, box),
                       1);
    return box;
}

// Reads the shift's totals from the repository on each rebuild, within the call itself. The
// summary and the movements are hidden separately, so one can show while the other is replaced by
// its notice.
QWidget* CurrentClosureCard::buildShiftBody(const WorkShiftModel& shift, bool compact) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 8 : 12);
    std::optional<MethodAmounts> breakdown;
    try {
        breakdown = _deps.workShiftRepository.get().getShiftTotalsBreakdown(shift.id);
    } catch (const std::exception&) {
        // A failed read leaves `breakdown` empty: this note takes the place of the grid and the
        // total is left out, but the movements part is still built.
        column->addWidget(centredNote(QStringLiteral("closureCardBreakdownError"), QStringLiteral("Error"), body));
    }
    if (breakdown) {
        if (_view.hideSummary)
            column->addWidget(hiddenInfoPlaceholder(QStringLiteral("Resumen de turno oculto"), compact, body));
        else
            column->addWidget(buildGrid(*breakdown, compact, body));
    }
    if (_view.hideMovements)
        column->addWidget(hiddenInfoPlaceholder(QStringLiteral("Movimientos ocultos"), compact, body));
    else if (QWidget* row = buildMovementsRow(calculateTotals(_movements, shift.id), compact, body))
        column->addWidget(row);
    // Hidden together with the grid, since the total would give away what the grid hides. It is
    // the sum of the breakdown alone; the movement totals above are not added here.
    if (!_view.hideSummary && breakdown)
        column->addWidget(
            new ClosureFieldItem(QStringLiteral("account_balance_wallet"), QStringLiteral("Total en Caja (Turno)"),
                                 cardAmount(breakdown->sum(), currencySymbolRead(_deps.generalSettings.get())),
                                 {.highlighted = true, .compact = compact}, body));
    column->addStretch();
    return body;
}

QWidget* CurrentClosureCard::buildGlobalBody(bool compact) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(compact ? 8 : 12);
    // Read from the provider's state again instead of being passed in by rebuild, so it may be
    // null: the grid is then left out and the total shows 0.
    const ClosureSummary* summary = _deps.currentClosure.get().state().value();
    if (_view.hideSummary)
        column->addWidget(hiddenInfoPlaceholder(QStringLiteral("Resumen oculto"), compact, body));
    else if (summary)
        column->addWidget(buildGrid(summary->salesTotals, compact, body));
    // No shift id is passed, so the movements of all shifts count. Unlike the shift body, this one
    // shows no notice when movements are hidden; the row is simply missing.
    if (!_view.hideMovements)
        if (QWidget* row = buildMovementsRow(calculateTotals(_movements), compact, body)) column->addWidget(row);
    if (!_view.hideSummary)
        column->addWidget(new ClosureFieldItem(
            QStringLiteral("account_balance_wallet"), QStringLiteral("Total General"),
            cardAmount(summary ? summary->totalGeneral : 0.0, currencySymbolRead(_deps.generalSettings.get())),
            {.highlighted = true, .compact = compact}, body));
    column->addStretch();
    return body;
}

// A box without its permission is muted and shows a lock but still takes taps, which answer with
// the access message. The permissions are captured by value, so the look and the effect of a tap
// come from the same build; a change of session rebuilds both.
QWidget* CurrentClosureCard::buildFooter(qint64 closureId, bool compact) {
    auto* footer = new QWidget(_content);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(compact ? 8 : 12);
    const QColor muted = look::muted(this);
    const bool mayAdd = _view.mayAdd;
    const bool mayWithdraw = _view.mayWithdraw;
    auto* add = new ClosureActionBox(
        mayAdd ? look::success(this) : muted, mayAdd ? QStringLiteral("add") : QStringLiteral("lock"),
        QStringLiteral("Agregar dinero"),
        [this, closureId, mayAdd] {
            if (mayAdd)
                showAddWithdrawByMethodModal(this, _deps, int(closureId), QStringLiteral("add"));
            else
                _showAccessDenied(QStringLiteral("agregar dinero"));
        },
        compact, footer);
    add->setObjectName(QStringLiteral("addMoneyBox"));
    auto* take = new ClosureActionBox(
        mayWithdraw ? look::error(this) : muted, mayWithdraw ? QStringLiteral("remove") : QStringLiteral("lock"),
        QStringLiteral("Retirar dinero"),
        [this, closureId, mayWithdraw] {
            if (mayWithdraw)
                showAddWithdrawByMethodModal(this, _deps, int(closureId), QStringLiteral("withdraw"));
            else
                _showAccessDenied(QStringLiteral("retirar dinero"));
        },
        compact, footer);
    take->setObjectName(QStringLiteral("withdrawMoneyBox"));
    row->addWidget(add, 1);
    row->addWidget(take, 1);
    return footer;
}

// The shift is taken by value because a coroutine's reference parameter could dangle once it is
// suspended. Two answers are needed in turn, the confirmation and then the count; a refusal of
// either ends the flow with the session untouched.
QCoro::Task<void> CurrentClosureCard::closeShiftPressed(WorkShiftModel shift) {
    // This copy lives in the coroutine, so the logout below works even if the card was destroyed
    // while a dialog was open.
    const RegisterScreenDeps deps = _deps;
    QPointer<CurrentClosureCard> self(this);
    // Looked up before the first wait, because afterwards the card may no longer be there to find
    // it from.
    QPointer<AppRoot> root(AppRoot::of(this));
    QCoro::Task<bool> asking = ConfirmShiftClosureDialog::show(this, deps.timers.get());
    const bool confirmed = co_await std::move(asking);
    // The next modal needs the card as its context, so the flow ends if the card went away during
    // the question.
    if (!confirmed || !self) co_return;
    QCoro::Task<bool> counting = showCloseShiftModal(this, deps, shift);
    const bool closed = co_await std::move(counting);
    if (!closed) co_return;
    // As the question said: the session ends with the shift, and the next
    // cashier logs in once.
    deps.auth.get().logout();
    // The card itself is not touched after the count, so only the root is checked here. The logout
    // comes first, so the start page is opened with the session already ended.
    if (root) root->router().go(QStringLiteral("/inicio"));
}

QCoro::Task<void> CurrentClosureCard::closeBoxPressed(qint64 closureId, bool shiftsOn,
                                                      std::optional<WorkShiftModel> shift) {
    const RegisterScreenDeps deps = _deps;
    QPointer<CurrentClosureCard> self(this);
    // The permission is checked again at the press, whatever the button looked like. A user
    // without it can still get through by unlocking.
    QCoro::Task<bool> gate = allowOrUnlock(this, deps.security, QString::fromLatin1(kCloseKey));
    const bool allowed = co_await std::move(gate);
    // The wait may have outlived the card, which the closing flow needs as its context.
    if (!allowed || !self) co_return;
    QCoro::Task<void> closing = GlobalClose::handleGlobalClose(this, deps, closureId, shiftsOn, shift);
    co_await std::move(closing);
}

void CurrentClosureCard::_showAccessDenied(const QString& action) {
    // Earlier messages are cleared first, so repeated taps on a locked box show one message
    // instead of a pile.
    Toast::clearMessages(this);
    ToastOptions message;
    message.kind = ToastKind::error;
    message.duration = 2s;
    message.icon = AppIcons::icon(QStringLiteral("lock"), Qt::white);
    // `action` completes the sentence, so it has to be an infinitive phrase in lower case, such as
    // "retirar dinero".
    Toast::showMessage(this, QStringLiteral("Acceso denegado: No tienes permiso para ") + action + QStringLiteral("."),
                       message);
}

#include "moc_current_closure_card.cpp"
