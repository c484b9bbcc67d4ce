#include "presentation/screens/register/closing/closure_detail_modal.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/delay.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/accumulated_invoices/accumulated_invoice_dialog.h"
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"
#include "presentation/screens/register/closing/closure_detail_table.h"
#include "presentation/screens/register/closing/closure_total_section.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "presentation/screens/register/widgets/add_observation_dialog.h"
#include "presentation/screens/register/widgets/mini_action_button.h"
#include "presentation/screens/register/widgets/note_section.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace std::chrono_literals;

namespace {

enum Page { loadingPage, errorPage, noClosurePage, contentPage };

QLabel* title(const QString& text, int size, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 700;").arg(size));
    return label;
}

}  // namespace

ClosureDetailModal::ClosureDetailModal(AppContext& providers, bool isInterruptedClose, QWidget* parent)
    : SurfacePanel(20, parent),
      _providers(providers),
      _ref(providers, this, [this] { scheduleRebuild(); }),
      _interrupted(isInterruptedClose) {
    setObjectName(QStringLiteral("closureDetailModal"));
    setMinimumWidth(500);
    setMaximumWidth(800);
    setMaximumHeight(800);
    setShadow(Shadow::elevated);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    outer->addWidget(_pages);

    auto* loading = new QWidget(_pages);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->addWidget(new BusyIndicator(36, loading), 0, Qt::AlignCenter);
    _pages->addWidget(loading);

    _errorText = new QLabel(_pages);
    _errorText->setObjectName(QStringLiteral("closureError"));
    _errorText->setAlignment(Qt::AlignCenter);
    _errorText->setWordWrap(true);
    _pages->addWidget(_errorText);

    auto* none = new QWidget(_pages);
    auto* noneColumn = new QVBoxLayout(none);
    noneColumn->setContentsMargins(32, 32, 32, 28);
    noneColumn->setSpacing(18);
    auto* noneText = new QLabel(QStringLiteral("No hay una caja abierta."), none);
    noneText->setObjectName(QStringLiteral("closureNoOpenClosure"));
    noneText->setAlignment(Qt::AlignCenter);
    noneText->setStyleSheet(QStringLiteral("font-size: 16px;"));
    noneColumn->addWidget(noneText);
    // Nothing is left to close: without this way out the exit lock or the
    // login's interrupted mode would keep the user here for good.
    auto* noneLeave = new QPushButton(QStringLiteral("Cerrar"), none);
    noneLeave->setObjectName(QStringLiteral("closureNoneLeave"));
    connect(noneLeave, &QPushButton::clicked, this, [this] { leaveWithoutOpenClosure(); });
    noneColumn->addWidget(noneLeave, 0, Qt::AlignCenter);
    _pages->addWidget(none);

    auto* scroll = new QScrollArea(_pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(28, 24, 28, 22);
    column->setSpacing(14);

    column->addWidget(title(QStringLiteral("Detalle de cierre de caja"), 20, body));
    _start = new QLabel(body);
    _start->setObjectName(QStringLiteral("closureStart"));
    _start->setStyleSheet(QStringLiteral("color: %1;").arg(look::muted(this).name()));
    column->addWidget(_start);

    _interruptedPanel = new QFrame(body);
    _interruptedPanel->setObjectName(QStringLiteral("closureInterruptedPanel"));
    _interruptedPanel->setStyleSheet(
        QStringLiteral("#closureInterruptedPanel { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(look::withOpacity(look::warning(this), 0.10).name(QColor::HexArgb), look::warning(this).name()));
    auto* warningRow = new QHBoxLayout(_interruptedPanel);
    warningRow->setContentsMargins(12, 10, 12, 10);
    auto* warningIcon = new QLabel(_interruptedPanel);
    warningIcon->setPixmap(AppIcons::pixmap(QStringLiteral("warning"), look::warning(this), 24, devicePixelRatioF()));
    warningRow->addWidget(warningIcon, 0, Qt::AlignTop);
    auto* warningTexts = new QVBoxLayout;
    auto* warningTitle = title(QStringLiteral("Cierre interrumpido detectado"), 15, _interruptedPanel);
    warningTexts->addWidget(warningTitle);
    auto* warningText = new QLabel(QStringLiteral("El sistema detectó un cierre anterior que no finalizó "
                                                  "correctamente. Por seguridad, debe completarlo ahora."),
                                   _interruptedPanel);
    warningText->setWordWrap(true);
    warningTexts->addWidget(warningText);
    warningRow->addLayout(warningTexts, 1);
    _interruptedPanel->setVisible(_interrupted);
    column->addWidget(_interruptedPanel);

    auto* openingRow = new QHBoxLayout;
    openingRow->setSpacing(8);
    _opening = new QLabel(body);
    _opening->setObjectName(QStringLiteral("closureOpening"));
    _opening->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    openingRow->addWidget(_opening);
    openingRow->addStretch(1);
    auto* add = miniActionButton(QStringLiteral("add_circle"), QStringLiteral("Agregar"), look::success(this), body);
    add->setObjectName(QStringLiteral("closureAddMoney"));
    connect(add, &QPushButton::clicked, this, [this] {
        if (_closureId) showAddWithdrawByMethodModal(this, _providers, int(*_closureId), QStringLiteral("add"));
    });
    openingRow->addWidget(add);
    auto* withdraw =
        miniActionButton(QStringLiteral("remove_circle"), QStringLiteral("Retirar"), look::error(this), body);
    withdraw->setObjectName(QStringLiteral("closureWithdrawMoney"));
    connect(withdraw, &QPushButton::clicked, this, [this] {
        if (_closureId) showAddWithdrawByMethodModal(this, _providers, int(*_closureId), QStringLiteral("withdraw"));
    });
    openingRow->addWidget(withdraw);
    _accumulatedButton = miniActionButton(QStringLiteral("receipt_long"), QStringLiteral("Factura acumulada"),
                                          look::primary(this), body, &_accumulatedBadge);
    _accumulatedBadge->setObjectName(QStringLiteral("closureAccumulatedBadge"));
    _accumulatedButton->setObjectName(QStringLiteral("closureAccumulated"));
    connect(_accumulatedButton, &QPushButton::clicked, this, [this] {
        if (_closureId) showAccumulatedInvoiceDialog(this, _providers, *_closureId);
    });
    openingRow->addWidget(_accumulatedButton);
    column->addLayout(openingRow);

    column->addWidget(title(QStringLiteral("Resumen de caja"), 16, body));
    ClosureDetailTable::Actions actions;
    actions.changed = [this] { scheduleRebuild(); };
    actions.confirm = [this] { handleConfirm(); };
    actions.unlock = [this] { requestUnlock(); };
    actions.cancel = [this] { leave(std::nullopt); };
    _table = new ClosureDetailTable(_counts, std::move(actions), body);
    column->addWidget(_table);
    _totals = new ClosureTotalSection([this] { requestUnlock(); }, body);
    column->addWidget(_totals);

    _observationSection = new NoteSection(
        QStringLiteral("Agregar observación"), QStringLiteral("Editar observación"),
        {QStringLiteral("closureAddObservation"), QStringLiteral("closureObservationPanel"),
         QStringLiteral("closureObservationText"), QStringLiteral("closureEditObservation")},
        [this] { editObservation(); }, body);
    column->addWidget(_observationSection);
    updateObservationSection();

    column->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), body);
    _cancel->setObjectName(QStringLiteral("closureCancel"));
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    connect(_cancel, &QPushButton::clicked, this, [this] { leave(std::nullopt); });
    buttons->addWidget(_cancel);
    _confirm = new QPushButton(QStringLiteral("Confirmar cierre"), body);
    _confirm->setObjectName(QStringLiteral("closureConfirm"));
    _confirm->setMinimumHeight(46);
    _confirm->setMinimumWidth(170);
    auto* inside = new QHBoxLayout(_confirm);
    inside->setContentsMargins(0, 0, 0, 0);
    _confirmSpinner = new BusyIndicator(20, _confirm, Qt::white);
    _confirmSpinner->hide();
    inside->addWidget(_confirmSpinner, 0, Qt::AlignCenter);
    connect(_confirm, &QPushButton::clicked, this, [this] { handleConfirm(); });
    TourTarget::mark(_confirm, QStringLiteral("closureConfirm"));
    buttons->addWidget(_confirm);
    column->addLayout(buttons);
    scroll->setWidget(body);
    _pages->addWidget(scroll);

    _ref.watch(currentClosureProvider);
    _ref.watch(generalSettingsProvider);
    _ref.watch(authProvider);
    rebuild();
}

ClosureDetailModal::~ClosureDetailModal() = default;

QSize ClosureDetailModal::sizeHint() const {
    const QWidget* page = _pages->currentWidget();
    int height = 320;
    if (auto* scroll = qobject_cast<const QScrollArea*>(page)) height = scroll->widget()->sizeHint().height() + 4;
    return {680, std::min(800, height)};
}

QString ClosureDetailModal::money(double amount) { return formatCurrency(_ref, amount); }

ClosingVisibility ClosureDetailModal::visibility() {
    const AuthState& auth = _ref.watch(authProvider).state();
    const std::optional<QString> user = auth.user ? std::optional<QString>(auth.user->username) : std::nullopt;
    return closingVisibility(user, _ref.watch(generalSettingsProvider).state().value(), _revealed);
}

void ClosureDetailModal::scheduleRebuild() {
    if (_rebuildPending) return;
    _rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        _rebuildPending = false;
        rebuild();
    });
}

void ClosureDetailModal::watchAccumulated(qint64 closureId) {
    if (_accumulated && _accumulated->closureId() == closureId) return;
    if (_accumulated) disconnect(_accumulated.get(), nullptr, this, nullptr);
    _accumulated = _providers.read(accumulatedInvoicesProvider).watch(closureId);
    connect(_accumulated.get(), &NotifierBase::changed, this, [this] { scheduleRebuild(); });
}

double ClosureDetailModal::calculateDifference(const MethodAmounts& totals) const {
    double counted = 0.0;
    for (const QString& text : _counts) counted += closing::countValue(text);
    return counted - totals.sum();
}

void ClosureDetailModal::rebuild() {
    const AsyncValue<ClosureSummary>& state = _ref.watch(currentClosureProvider).state();
    if (state.isLoading()) {
        _pages->setCurrentIndex(loadingPage);
        return;
    }
    if (state.isError()) {
        _errorText->setText(QStringLiteral("Error: ") + state.error());
        _pages->setCurrentIndex(errorPage);
        return;
    }
    const ClosureSummary& summary = *state.value();
    if (!summary.closure) {
        _closureId.reset();
        _pages->setCurrentIndex(noClosurePage);
        updateGeometry();
        return;
    }
    const FiscalClosureModel& closure = *summary.closure;
    _closureId = closure.id;
    watchAccumulated(closure.id);

    _start->setText(QStringLiteral("Inicio: ") +
                    LocaleFormat::date(closure.startDateTime, DatePatterns::kDayDashTime12));
    _opening->setText(QStringLiteral("Monto apertura: ") + money(closure.openingAmount));
    const GeneralSettingsModel* settings = _ref.watch(generalSettingsProvider).state().value();
    _accumulatedButton->setVisible(settings && settings->accumulatedInvoiceEnabled);
    const std::vector<AccumulatedInvoice>* invoices = _accumulated->state().value();
    const std::size_t invoiceCount = invoices ? invoices->size() : 0;
    _accumulatedBadge->setVisible(invoiceCount > 0);
    _accumulatedBadge->setText(QString::number(invoiceCount));

    const ClosingVisibility shown = visibility();
    const auto format = [this](double amount) { return money(amount); };
    std::function<void()> cancel;
    if (!_exitLock) cancel = [this] { leave(std::nullopt); };
    _table->setCancel(std::move(cancel));
    _table->setRows(summary.totals, shown, format);
    _difference = calculateDifference(summary.totals);
    _totals->setValues(summary.totalGeneral, _difference, shown, format);

    _cancel->setVisible(!_exitLock);
    _cancel->setEnabled(!_saving);
    _confirm->setEnabled(!_saving);
    _confirm->setText(_saving ? QString() : QStringLiteral("Confirmar cierre"));
    _confirmSpinner->setVisible(_saving);
    _pages->setCurrentIndex(contentPage);
    updateGeometry();
}

void ClosureDetailModal::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    if (_shownOnce) return;
    _shownOnce = true;
    QTimer::singleShot(0, this, [this] { checkLockStatus(); });
}

void ClosureDetailModal::checkLockStatus() {
    GeneralSettingsNotifier& general = _providers.read(generalSettingsProvider);
    const GeneralSettingsModel* settings = general.state().value();
    if (!settings || !settings->blockClosingExit) return;
    _exitLock = true;
    if (!general.setClosingProcessStatus(true).ok())
        LocalLogService::log(QStringLiteral("⚠️ [CerrarCaja] No se pudo marcar el cierre en proceso"));
    rebuild();
}

void ClosureDetailModal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        leave(std::nullopt);
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

void ClosureDetailModal::leave(const std::optional<bool>& result) {
    if (!result && (_exitLock || _saving)) return;
    if (auto* layer = DialogLayer::of(this)) layer->close(result ? QVariant(*result) : QVariant());
}

void ClosureDetailModal::clearPendingClosing() {
    GeneralSettingsNotifier& general = _providers.read(generalSettingsProvider);
    const GeneralSettingsModel* settings = general.state().value();
    if (!_exitLock && !(settings && settings->isClosingInProcess)) return;
    if (!general.setClosingProcessStatus(false).ok())
        LocalLogService::log(QStringLiteral("⚠️ [CerrarCaja] No se pudo quitar la marca de cierre en proceso"));
}

void ClosureDetailModal::leaveWithoutOpenClosure() {
    clearPendingClosing();
    leave(true);
}

QCoro::Task<void> ClosureDetailModal::requestUnlock() {
    QPointer<ClosureDetailModal> self(this);
    QCoro::Task<bool> asking = AdminUnlockDialog::show(this, _providers.read(authRepositoryProvider));
    const bool unlocked = co_await std::move(asking);
    if (!self || !unlocked) co_return;
    _revealed = true;
    rebuild();
}

void ClosureDetailModal::updateObservationSection() {
    const bool has = _observation && !_observation->isEmpty();
    _observationSection->showNote(has, QStringLiteral("Observación: ") + _observation.value_or(QString()));
}

QCoro::Task<void> ClosureDetailModal::editObservation() {
    QPointer<ClosureDetailModal> self(this);
    const bool editing = _observation && !_observation->isEmpty();
    QCoro::Task<std::optional<QString>> asking =
        AddObservationDialog::show(this, _observation, FiscalClosureService::kMaxObservationLength);
    const std::optional<QString> typed = co_await std::move(asking);
    if (!self || !typed) co_return;
    // An edit may empty the note; a new empty one changes nothing.
    if (editing)
        _observation = typed->isEmpty() ? std::nullopt : typed;
    else if (!typed->isEmpty())
        _observation = typed;
    updateObservationSection();
    updateGeometry();
}

QCoro::Task<void> ClosureDetailModal::handleConfirm() {
    if (_saving || !_closureId) co_return;
    if (closing::hasCountAboveMax(_counts)) {
        Toast::showMessage(this, Money::aboveMaxMessage(currencySymbolRead(_providers)), ToastKind::error);
        co_return;
    }
    const qint64 closureId = *_closureId;
    QPointer<ClosureDetailModal> self(this);
    QCoro::Task<bool> asking = showConfirmFiscalClosureDialog(this, _providers, _revealed, _difference);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed || _saving) co_return;

    AppContext& providers = _providers;
    _saving = true;
    rebuild();
    StateHolder<bool>& closing = providers.read(isGlobalClosingInProgressProvider);
    closing.set(true);
    std::optional<QString> failure;
    try {
        QCoro::Task<ClosingOutcome> saving =
            FiscalClosureService::saveFiscalClosureDetails(closureId, providers, this, _counts, _observation);
        const ClosingOutcome outcome = co_await std::move(saving);
        // The end time becomes this moment; the balance status stays.
        if (!outcome.alreadyClosed)
            providers.read(fiscalClosureProvider)
                .updateClosure(closureId, providers.read(clockProvider).now(), std::nullopt);
        clearPendingClosing();
        if (self) {
            ToastOptions message;
            if (outcome.alreadyClosed || outcome.failure) {
                message.kind = ToastKind::warning;
                message.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
                const QString text =
                    outcome.failure
                        ? QStringLiteral("La caja quedó cerrada, pero falló un paso posterior: ") + *outcome.failure
                        : QStringLiteral("Esta caja ya estaba cerrada.");
                Toast::showMessage(this, text, message);
            } else if (const std::optional<QString> note = closingMailNote(outcome)) {
                message.kind = ToastKind::warning;
                message.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
                Toast::showMessage(this, QStringLiteral("Cierre fiscal completado. ") + *note, message);
            } else {
                message.kind = ToastKind::success;
                message.duration = 2s;
                message.width = 400;
                message.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
                Toast::showMessage(this, QStringLiteral("Cierre fiscal completado"), message);
            }
            co_await delay(providers.read(timersProvider), kCloseAfterSuccess);
            if (self) {
                providers.read(fiscalClosureProvider).invalidate();
                providers.read(currentClosureProvider).invalidate();
                _saving = false;
                if (auto* layer = DialogLayer::of(this)) layer->close(true);
            }
        }
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure && self) {
        ToastOptions message;
        message.kind = ToastKind::error;
        Toast::showMessage(this, QStringLiteral("Error: ") + *failure, message);
    }
    closing.set(false);
    if (self) {
        _saving = false;
        rebuild();
    }
}

QCoro::Task<std::optional<bool>> ClosureDetailModal::present(QWidget* context, AppContext& providers,
                                                             bool isInterruptedClose) {
    DialogHost* host = DialogHost::of(context);
    if (!host) co_return std::nullopt;
    DialogOptions options;
    // The dialog itself decides whether Escape leaves (not under the lock).
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QCoro::Task<QVariant> shown = host->present(new ClosureDetailModal(providers, isInterruptedClose), options);
    const QVariant answer = co_await std::move(shown);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toBool();
}

#include "moc_closure_detail_modal.cpp"
