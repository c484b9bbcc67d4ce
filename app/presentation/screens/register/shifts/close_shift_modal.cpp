#include "presentation/screens/register/shifts/close_shift_modal.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/domain/repositories/register/work_shift_repository.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/accumulated_invoices/accumulated_invoice_dialog.h"
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"
#include "presentation/screens/register/shifts/close_shift_detail_table.h"
#include "presentation/screens/register/shifts/close_shift_total_section.h"
#include "presentation/screens/register/shifts/shift_closure_summary_dialog.h"
#include "presentation/screens/register/shifts/shift_count.h"
#include "presentation/screens/register/shifts/work_shift_printer_service.h"
#include "presentation/screens/register/widgets/add_observation_dialog.h"
#include "presentation/screens/register/widgets/mini_action_button.h"
#include "presentation/screens/register/widgets/note_section.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QDebug>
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

enum Page { loadingPage, errorPage, contentPage };

QLabel* heading(const QString& text, int size, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 700;").arg(size));
    return label;
}

}  // namespace

CloseShiftModal::CloseShiftModal(AppContext& providers, WorkShiftModel shift, QWidget* parent)
    : SurfacePanel(20, parent),
      _providers(providers),
      _ref(providers, this, [this] { scheduleRebuild(); }),
      _shift(std::move(shift)) {
    setObjectName(QStringLiteral("closeShiftModal"));
    setMinimumWidth(500);
    setMaximumWidth(760);
    setMaximumHeight(800);
    setShadow(Shadow::elevated);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 24, 28, 22);
    outer->setSpacing(12);

    auto* title = heading(QStringLiteral("Arqueo de Turno #") + QString::number(_shift.id), 20, this);
    title->setObjectName(QStringLiteral("closeShiftTitle"));
    outer->addWidget(title);
    auto* start = new QLabel(
        QStringLiteral("Inicio: ") + LocaleFormat::date(_shift.startTime, DatePatterns::kDayDashTime12), this);
    start->setObjectName(QStringLiteral("closeShiftStart"));
    start->setStyleSheet(QStringLiteral("color: %1;").arg(look::muted(this).name()));
    outer->addWidget(start);

    _pages = new QStackedWidget(this);
    outer->addWidget(_pages, 1);

    auto* loading = new QWidget(_pages);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 32, 0, 32);
    loadingColumn->setSpacing(12);
    loadingColumn->addWidget(new BusyIndicator(36, loading), 0, Qt::AlignCenter);
    auto* loadingText = new QLabel(QStringLiteral("Calculando totales..."), loading);
    loadingText->setObjectName(QStringLiteral("closeShiftLoading"));
    loadingText->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(loadingText);
    _pages->addWidget(loading);

    auto* failed = new QWidget(_pages);
    auto* failedColumn = new QVBoxLayout(failed);
    failedColumn->setContentsMargins(0, 24, 0, 24);
    failedColumn->setSpacing(12);
    _errorText = new QLabel(failed);
    _errorText->setObjectName(QStringLiteral("closeShiftError"));
    _errorText->setAlignment(Qt::AlignCenter);
    _errorText->setWordWrap(true);
    _errorText->setStyleSheet(QStringLiteral("color: %1;").arg(look::error(this).name()));
    failedColumn->addWidget(_errorText);
    auto* retry = new QPushButton(QStringLiteral("Reintentar"), failed);
    retry->setObjectName(QStringLiteral("closeShiftRetry"));
    retry->setProperty("appButton", QStringLiteral("outlined"));
    retry->setIcon(AppIcons::icon(QStringLiteral("refresh"), look::primary(this)));
    connect(retry, &QPushButton::clicked, this, [this] {
        _totalsLoaded = false;
        rebuild();
        loadShiftTotals();
    });
    failedColumn->addWidget(retry, 0, Qt::AlignCenter);
    _pages->addWidget(failed);

    auto* scroll = new QScrollArea(_pages);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(14);

    auto* openingRow = new QHBoxLayout;
    openingRow->setSpacing(8);
    _opening = new QLabel(body);
    _opening->setObjectName(QStringLiteral("closeShiftOpening"));
    _opening->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    openingRow->addWidget(_opening);
    openingRow->addStretch(1);
    AuthNotifier& session = providers.read(authProvider);
    auto* add = miniActionButton(QStringLiteral("add_circle"), QStringLiteral("Agregar"), look::success(this), body);
    add->setObjectName(QStringLiteral("closeShiftAddMoney"));
    new PermissionGate(add, session, QStringLiteral("caja.agregar"), [this] { moveMoney(QStringLiteral("add")); });
    openingRow->addWidget(add);
    auto* withdraw =
        miniActionButton(QStringLiteral("remove_circle"), QStringLiteral("Retirar"), look::error(this), body);
    withdraw->setObjectName(QStringLiteral("closeShiftWithdrawMoney"));
    new PermissionGate(withdraw, session, QStringLiteral("caja.retirar"),
                       [this] { moveMoney(QStringLiteral("withdraw")); });
    openingRow->addWidget(withdraw);
    _accumulatedButton = miniActionButton(QStringLiteral("receipt_long"), QStringLiteral("Factura acumulada"),
                                          look::warning(this), body, &_accumulatedBadge);
    _accumulatedButton->setObjectName(QStringLiteral("closeShiftAccumulated"));
    _accumulatedBadge->setObjectName(QStringLiteral("closeShiftAccumulatedBadge"));
    connect(_accumulatedButton, &QPushButton::clicked, this,
            [this] { showAccumulatedInvoiceDialog(this, _providers, _shift.fiscalClosureId); });
    openingRow->addWidget(_accumulatedButton);
    column->addLayout(openingRow);

    column->addWidget(heading(QStringLiteral("Conteo de dinero"), 16, body));
    ClosureDetailTable::Actions actions;
    actions.changed = [this] { calculateDifference(); };
    actions.confirm = [this] { handleConfirm(); };
    actions.unlock = [this] { requestUnlock(); };
    actions.cancel = [this] { leave(std::nullopt); };
    _table = new CloseShiftDetailTable(_countControllers, std::move(actions), body);
    column->addWidget(_table);
    _totals = new CloseShiftTotalSection([this] { requestUnlock(); }, body);
    column->addWidget(_totals);

    _noteSection = new NoteSection(
        QStringLiteral("Agregar nota al turno"), QStringLiteral("Editar nota"),
        {QStringLiteral("closeShiftAddNote"), QStringLiteral("closeShiftNotePanel"),
         QStringLiteral("closeShiftNoteText"), QStringLiteral("closeShiftEditNote")},
        [this] { editObservation(); }, body);
    _noteSection->label()->setTextFormat(Qt::RichText);
    column->addWidget(_noteSection);
    updateObservationSection();
    column->addStretch(1);
    scroll->setWidget(body);
    _pages->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    _cancel->setObjectName(QStringLiteral("closeShiftCancel"));
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    connect(_cancel, &QPushButton::clicked, this, [this] { leave(std::nullopt); });
    buttons->addWidget(_cancel);
    _confirm = new QPushButton(QStringLiteral("Confirmar Cierre"), this);
    _confirm->setObjectName(QStringLiteral("closeShiftConfirm"));
    _confirm->setMinimumHeight(46);
    _confirm->setMinimumWidth(170);
    auto* inside = new QHBoxLayout(_confirm);
    inside->setContentsMargins(0, 0, 0, 0);
    _confirmSpinner = new BusyIndicator(20, _confirm, Qt::white);
    _confirmSpinner->hide();
    inside->addWidget(_confirmSpinner, 0, Qt::AlignCenter);
    connect(_confirm, &QPushButton::clicked, this, [this] { handleConfirm(); });
    buttons->addWidget(_confirm);
    outer->addLayout(buttons);

    _ref.watch(generalSettingsProvider);
    _ref.watch(authProvider);
    _accumulated = providers.read(accumulatedInvoicesProvider).watch(_shift.fiscalClosureId);
    connect(_accumulated.get(), &NotifierBase::changed, this, [this] { scheduleRebuild(); });
    rebuild();
}

CloseShiftModal::~CloseShiftModal() = default;

QSize CloseShiftModal::sizeHint() const {
    int height = 200;
    if (auto* scroll = qobject_cast<const QScrollArea*>(_pages->currentWidget()))
        height = scroll->widget()->sizeHint().height() + 4;
    else if (_pages->currentWidget())
        height = _pages->currentWidget()->sizeHint().height();
    return {680, std::min(800, height + 180)};
}

ClosingVisibility CloseShiftModal::visibility() {
    const AuthState& auth = _ref.watch(authProvider).state();
    const std::optional<QString> user = auth.user ? std::optional<QString>(auth.user->username) : std::nullopt;
    return closingVisibility(user, _ref.watch(generalSettingsProvider).state().value(), _isUnlocked);
}

void CloseShiftModal::scheduleRebuild() {
    if (_rebuildPending) return;
    _rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        _rebuildPending = false;
        // Settings that arrive late still lock the dialog.
        if (!_lockChecked && _shownOnce) checkLockStatus();
        rebuild();
    });
}

void CloseShiftModal::rebuild() {
    const GeneralSettingsModel* settings = _ref.watch(generalSettingsProvider).state().value();
    _opening->setText(QStringLiteral("Base Caja: ") + formatCurrency(_ref, _shift.openingAmount));
    _accumulatedButton->setVisible(settings && settings->accumulatedInvoiceEnabled);
    const std::vector<AccumulatedInvoice>* invoices = _accumulated->state().value();
    const std::size_t invoiceCount = invoices ? invoices->size() : 0;
    _accumulatedBadge->setVisible(invoiceCount > 0);
    _accumulatedBadge->setText(QString::number(invoiceCount));

    const ClosingVisibility shown = visibility();
    const auto money = [this](double amount) { return formatCurrency(_ref, amount); };
    std::function<void()> cancel;
    if (!_isLocked && !_isSaving) cancel = [this] { leave(std::nullopt); };
    _table->setCancel(std::move(cancel));
    _table->setRows(_expectedTotals, shown, money);
    _totals->setValues(_totalExpected, _difference, shown, money);

    if (!_totalsLoaded)
        _pages->setCurrentIndex(loadingPage);
    else if (_loadError) {
        _errorText->setText(QStringLiteral("Error cargando totales: ") + *_loadError);
        _pages->setCurrentIndex(errorPage);
    } else
        _pages->setCurrentIndex(contentPage);

    _cancel->setVisible(!_isLocked);
    _cancel->setEnabled(!_isSaving);
    // No close without the expected amounts: a failed load keeps it off.
    _confirm->setEnabled(_totalsLoaded && !_loadError && !_isSaving);
    _confirm->setText(_isSaving ? QString() : QStringLiteral("Confirmar Cierre"));
    _confirmSpinner->setVisible(_isSaving);
    updateGeometry();
}

void CloseShiftModal::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    if (_shownOnce) return;
    _shownOnce = true;
    // The lock holds from the first frame; only the totals wait.
    checkLockStatus();
    rebuild();
    initHeavyTasks();
}

QCoro::Task<void> CloseShiftModal::initHeavyTasks() {
    QPointer<CloseShiftModal> self(this);
    co_await delay(_providers.read(timersProvider), kLoadPause);
    if (!self) co_return;
    loadShiftTotals();
}

void CloseShiftModal::checkLockStatus() {
    GeneralSettingsNotifier& general = _providers.read(generalSettingsProvider);
    const GeneralSettingsModel* settings = general.state().value();
    if (!settings) return;
    _lockChecked = true;
    const AuthState& auth = _providers.read(authProvider).state();
    const bool isAdmin = auth.user && auth.user->username == QLatin1String("admin");
    if (!settings->blockClosingExit || isAdmin) return;
    _isLocked = true;
    if (!general.setClosingProcessStatus(true).ok())
        LocalLogService::log(QStringLiteral("⚠️ [CerrarTurno] No se pudo marcar el cierre en proceso"));
}

void CloseShiftModal::loadShiftTotals() {
    try {
        MethodAmounts loaded = _providers.read(workShiftRepositoryProvider).getShiftTotalsBreakdown(_shift.id);
        _expectedTotals = std::move(loaded);
        _totalExpected = _expectedTotals.sum();
        _loadError.reset();
    } catch (const std::exception& error) {
        _loadError = exceptionMessage(error);
        LogSink::debug(QStringLiteral("❌ Error cargando totales: ") + *_loadError);
    }
    _totalsLoaded = true;
    calculateDifference();
}

void CloseShiftModal::calculateDifference() {
    _difference = shift_count::difference(_expectedTotals, _countControllers);
    scheduleRebuild();
}

QCoro::Task<bool> CloseShiftModal::requestUnlock() {
    QPointer<CloseShiftModal> self(this);
    QCoro::Task<bool> asking = AdminUnlockDialog::show(this, _providers.read(authRepositoryProvider));
    const bool unlocked = co_await std::move(asking);
    if (self && unlocked) {
        _isUnlocked = true;
        rebuild();
    }
    co_return unlocked;
}

QCoro::Task<void> CloseShiftModal::moveMoney(QString type) {
    QPointer<CloseShiftModal> self(this);
    QCoro::Task<void> moving = showAddWithdrawByMethodModal(this, _providers, int(_shift.fiscalClosureId), type);
    co_await std::move(moving);
    if (!self) co_return;
    // Whatever it stored, the expected amounts are read again; typed counts stay.
    _totalsLoaded = false;
    rebuild();
    loadShiftTotals();
}

void CloseShiftModal::updateObservationSection() {
    const bool has = _observation && !_observation->isEmpty();
    const QString note = _observation.value_or(QString()).toHtmlEscaped();
    _noteSection->showNote(has, QStringLiteral("Nota: <i>%1</i>").arg(note));
}

QCoro::Task<void> CloseShiftModal::editObservation() {
    QPointer<CloseShiftModal> self(this);
    const bool editing = _observation && !_observation->isEmpty();
    QCoro::Task<std::optional<QString>> asking = AddObservationDialog::show(this, _observation);
    const std::optional<QString> typed = co_await std::move(asking);
    if (!self || !typed) co_return;
    if (editing)
        _observation = typed->isEmpty() ? std::nullopt : typed;
    else if (!typed->isEmpty())
        _observation = typed;
    updateObservationSection();
    updateGeometry();
}

void CloseShiftModal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        leave(std::nullopt);
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

void CloseShiftModal::leave(const std::optional<bool>& result) {
    if (!result && (_isLocked || _isSaving)) return;
    if (auto* layer = DialogLayer::of(this)) layer->close(result ? QVariant(*result) : QVariant());
}

void CloseShiftModal::clearClosingInProcess() {
    if (!_isLocked) return;
    if (!_providers.read(generalSettingsProvider).setClosingProcessStatus(false).ok())
        LocalLogService::log(QStringLiteral("⚠️ [CerrarTurno] No se pudo quitar la marca de cierre en proceso"));
}

QCoro::Task<void> CloseShiftModal::handleConfirm() {
    // One summary at a time: a second Enter while it is open does nothing.
    if (_isSaving || _summaryOpen || !_totalsLoaded || _loadError) co_return;
    if (closing::hasCountAboveMax(_countControllers)) {
        Toast::showMessage(this, Money::aboveMaxMessage(currencySymbolRead(_providers)), ToastKind::error);
        co_return;
    }
    QPointer<CloseShiftModal> self(this);
    AppContext& providers = _providers;
    ShiftClosureSummaryDialog::Unlock unlock = [self]() -> QCoro::Task<bool> {
        if (!self) co_return false;
        QCoro::Task<bool> asking = self->requestUnlock();
        co_return co_await std::move(asking);
    };
    QCoro::Task<bool> asking =
        ShiftClosureSummaryDialog::show(this, providers, _difference, _isUnlocked, std::move(unlock));
    _summaryOpen = true;
    const bool confirmed = co_await std::move(asking);
    if (!self) co_return;
    _summaryOpen = false;
    if (!confirmed || _isSaving) co_return;

    _isSaving = true;
    rebuild();
    const qint64 shiftId = _shift.id;
    const MethodAmounts expected = _expectedTotals;
    const MethodAmounts counted = shift_count::counted(expected, _countControllers);
    const double countedCash = counted.value(QString::fromLatin1(shift_count::kCash));
    const double difference = _difference;
    bool alreadyClosed = false;
    std::optional<QString> failure;
    try {
        providers.read(fiscalClosureProvider)
            .closeCurrentShift(counted, expected, _observation.value_or(QString()), shiftId, difference, countedCash);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
        alreadyClosed = *failure == QLatin1String(WorkShiftRepository::kAlreadyClosed);
    }
    if (failure && !alreadyClosed) {
        if (self) {
            Toast::showMessage(this, QStringLiteral("Error: ") + *failure, ToastKind::error);
            _isSaving = false;
            rebuild();
        }
        co_return;
    }

    // The shift is closed from here on: what follows may fail, never undo it.
    if (self && !alreadyClosed) {
        QCoro::Task<void> printing = WorkShiftPrinterService::printShiftReport(this, providers, shiftId);
        co_await std::move(printing);
    }
    if (self) clearClosingInProcess();
    if (!self) co_return;
    ToastOptions message;
    if (alreadyClosed) {
        message.kind = ToastKind::warning;
        message.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
        Toast::showMessage(this, *failure, message);
    } else {
        message.kind = ToastKind::success;
        message.duration = 2s;
        message.width = 400;
        message.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
        Toast::showMessage(this, QStringLiteral("Turno cerrado correctamente"), message);
    }
    co_await delay(providers.read(timersProvider), kCloseAfterSuccess);
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<std::optional<bool>> CloseShiftModal::present(QWidget* context, AppContext& providers,
                                                          WorkShiftModel shift) {
    DialogHost* host = DialogHost::of(context);
    if (!host) co_return std::nullopt;
    DialogOptions options;
    // The dialog decides itself whether Escape leaves (not under the lock).
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    QCoro::Task<QVariant> shown = host->present(new CloseShiftModal(providers, std::move(shift)), options);
    const QVariant answer = co_await std::move(shown);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toBool();
}

QCoro::Task<bool> showCloseShiftModal(QWidget* context, AppContext& providers, WorkShiftModel shift) {
    QCoro::Task<std::optional<bool>> shown = CloseShiftModal::present(context, providers, std::move(shift));
    const std::optional<bool> closed = co_await std::move(shown);
    co_return closed.value_or(false);
}

#include "moc_close_shift_modal.cpp"
