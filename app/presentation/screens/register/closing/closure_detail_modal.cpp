/*
 * The dialog in which the user counts the register and closes it. The constructor builds the
 * widgets once; after that rebuild() refreshes them from the watched closure, the typed counts,
 * the lock and the unlock state, and stores the closure id and difference that handleConfirm()
 * needs. After the first show, checkLockStatus() may take away the way out and record that a
 * closing is in process. Confirming asks first, then saves through FiscalClosureService and closes
 * the dialog; a failed save brings the buttons back for another try.
 */
#include "presentation/screens/register/closing/closure_detail_modal.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/delay.h"
#include "core/design/app_tone.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/closing/closure_detail_table.h"
#include "presentation/screens/register/closing/closure_total_section.h"
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"
#include "presentation/screens/register/closing/fiscal_closure_service.h"
#include "presentation/screens/register/widgets/note_section.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

using namespace std::chrono_literals;

namespace {}  // namespace

ClosureDetailModal::ClosureDetailModal(const RegisterScreenDeps& deps, bool isInterruptedClose, QWidget* parent)
    : CountModal(deps, {QStringLiteral("closure"), QStringLiteral("Confirmar cierre"), QStringLiteral("[CerrarCaja]")},
                 parent),
      _interrupted(isInterruptedClose) {
    setObjectName(QStringLiteral("closureDetailModal"));
    setMinimumWidth(500);
    setMaximumWidth(800);
    setMaximumHeight(800);
    setShadow(Shadow::elevated);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* errorText = new QLabel(this);
    errorText->setObjectName(QStringLiteral("closureError"));
    errorText->setAlignment(Qt::AlignCenter);
    errorText->setWordWrap(true);

    auto* none = new QWidget(this);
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

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(28, 24, 28, 22);
    column->setSpacing(14);

    column->addWidget(heading(QStringLiteral("Detalle de cierre de caja"), 20, body));
    _start = new QLabel(body);
    _start->setObjectName(QStringLiteral("closureStart"));
    setAppTone(_start, AppTone::muted);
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
    auto* warningTitle = heading(QStringLiteral("Cierre interrumpido detectado"), 15, _interruptedPanel);
    warningTexts->addWidget(warningTitle);
    auto* warningText = new QLabel(QStringLiteral("El sistema detectó un cierre anterior que no finalizó "
                                                  "correctamente. Por seguridad, debe completarlo ahora."),
                                   _interruptedPanel);
    warningText->setWordWrap(true);
    warningTexts->addWidget(warningText);
    warningRow->addLayout(warningTexts, 1);
    // The flag only decides on this warning here; the exit lock is a separate matter, set by
    // checkLockStatus() from the settings.
    _interruptedPanel->setVisible(_interrupted);
    column->addWidget(_interruptedPanel);

    column->addLayout(openingRow(body));

    column->addWidget(heading(QStringLiteral("Resumen de caja"), 16, body));
    ClosureDetailTable::Actions actions;
    actions.changed = [this] { scheduleRebuild(); };
    actions.confirm = [this] { handleConfirm(); };
    actions.unlock = [this] { requestUnlock(); };
    // Cancelling leaves without a value, while a finished closing or a register with nothing to
    // close answers true.
    actions.cancel = [this] { leave(std::nullopt); };
    _table = new ClosureDetailTable(_counts, std::move(actions), body);
    column->addWidget(_table);
    _totals = new ClosureTotalSection([this] { requestUnlock(); }, body);
    column->addWidget(_totals);

    _observationSection = new NoteSection(
        QStringLiteral("Agregar observación"), QStringLiteral("Editar observación"),
        {QStringLiteral("closureAddObservation"), QStringLiteral("closureObservationPanel"),
         QStringLiteral("closureObservationText"), QStringLiteral("closureEditObservation")},
        [this] { editObservation(FiscalClosureService::kMaxObservationLength); }, body);
    column->addWidget(_observationSection);
    updateObservationSection();

    column->addStretch(1);
    QHBoxLayout* buttons = buttonRow(body, [this] { handleConfirm(); });
    TourTarget::mark(_confirm, QStringLiteral("closureConfirm"));
    column->addLayout(buttons);
    scroll->setWidget(body);
    // One page shows at a time: the error text, the "no open register" page with its own button,
    // or the scrolling form.
    _pages = new AsyncStateView({.errorText = errorText, .empty = none, .data = scroll}, this);
    outer->addWidget(_pages);

    _ref.watch(_deps.currentClosure);
    _ref.watch(_deps.generalSettings);
    _ref.watch(_deps.auth);
    // Has to come last, as it fills the pages, table, totals and labels made above.
    rebuild();
}

ClosureDetailModal::~ClosureDetailModal() = default;

QSize ClosureDetailModal::sizeHint() const {
    const QWidget* page = _pages->currentWidget();
    int height = 320;
    // The form asks for the height of its content plus 4, up to 800: content of 500 gives 504,
    // content of 900 gives 800. The other pages stay at 320.
    if (auto* scroll = qobject_cast<const QScrollArea*>(page)) height = scroll->widget()->sizeHint().height() + 4;
    return {680, std::min(800, height)};
}

QString ClosureDetailModal::money(double amount) { return formatCurrency(_ref, _deps.generalSettings, amount); }

// Positive when more was counted than expected: 500 and 700 typed against 1150 expected give 50.
// Text that is no number counts as 0.
double ClosureDetailModal::calculateDifference(const MethodAmounts& totals) const {
    double counted = 0.0;
    for (const QString& text : _counts) counted += closing::countValue(text);
    return counted - totals.sum();
}

// Runs on each change of what is watched and after edits, an unlock or a lock, so it must be fit
// to run any number of times. It ends in one of three ways: no summary yet, no open closure, or
// the full form.
void ClosureDetailModal::rebuild() {
    const ClosureSummary* loaded = _pages->follow(_ref.watch(_deps.currentClosure).state(), QStringLiteral("Error: "));
    // While there is no summary to show, the closure id and the figures of the last full pass stay
    // as they are.
    if (!loaded) return;
    const ClosureSummary& summary = *loaded;
    if (!summary.closure) {
        // Without an id handleConfirm() returns at once, so nothing can be saved for a closure
        // that is no longer open.
        _closureId.reset();
        _pages->showData(true);
        updateGeometry();
        return;
    }
    const FiscalClosureModel& closure = *summary.closure;
    _closureId = closure.id;
    watchAccumulated(closure.id);

    _start->setText(QStringLiteral("Inicio: ") +
                    LocaleFormat::date(closure.startDateTime, DatePatterns::kDayDashTime12));
    _opening->setText(QStringLiteral("Monto apertura: ") + money(closure.openingAmount));
    showAccumulated();

    const ClosingVisibility shown = visibility(_revealed);
    const auto format = [this](double amount) { return money(amount); };
    std::function<void()> cancel;
    // Left empty while locked, so the table is handed no way to cancel.
    if (!_locked) cancel = [this] { leave(std::nullopt); };
    _table->setCancel(std::move(cancel));
    _table->setRows(summary.totals, shown, format);
    // Kept in a member because the confirmation dialog words its question from this value.
    _difference = calculateDifference(summary.totals);
    _totals->setValues(summary.totalGeneral, _difference, shown, format);

    showButtons(true);
    _pages->showData(false);
    updateGeometry();
}

void ClosureDetailModal::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    // A widget can get several show events, for instance after being hidden; the lock is looked at
    // on the first only.
    if (_shownOnce) return;
    _shownOnce = true;
    // Waits for the event loop, so the lock's store and rebuild do not run inside the show event;
    // the timer is dropped if the modal goes first.
    QTimer::singleShot(0, this, [this] { checkLockStatus(); });
}

void ClosureDetailModal::checkLockStatus() {
    GeneralSettingsNotifier& general = _deps.generalSettings.get();
    const GeneralSettingsModel* settings = general.state().value();
    // Settings that are not loaded count as no lock, and then nothing is stored.
    if (!settings || !settings->blockClosingExit) return;
    // Set before rebuild(), which reads it to decide whether cancelling is offered.
    _locked = true;
    storeClosingInProcess(true);
    rebuild();
}

// Clears the stored mark of a closing in process. It writes only if this modal set the lock or the
// loaded settings still carry the mark, for instance from an earlier run. A save that throws does
// not get here, so its mark stays.
void ClosureDetailModal::clearPendingClosing() {
    const GeneralSettingsModel* settings = _deps.generalSettings.get().state().value();
    if (!_locked && !(settings && settings->isClosingInProcess)) return;
    storeClosingInProcess(false);
}

void ClosureDetailModal::leaveWithoutOpenClosure() {
    // The mark goes first: with no open register there is no closing left to resume.
    clearPendingClosing();
    leave(true);
}

QCoro::Task<void> ClosureDetailModal::requestUnlock() {
    // The modal can be destroyed while the unlock dialog is awaited; the pointer then turns null
    // and no member is touched.
    QPointer<ClosureDetailModal> self(this);
    QCoro::Task<bool> asking = AdminUnlockDialog::show(this, _deps.authRepository.get());
    const bool unlocked = co_await std::move(asking);
    if (!self || !unlocked) co_return;
    // Nothing here sets this back, so one unlock holds for as long as the modal lives.
    _revealed = true;
    rebuild();
}

void ClosureDetailModal::updateObservationSection() {
    // An empty observation is treated like none, so the section offers to add one instead of
    // editing it.
    const bool has = _observation && !_observation->isEmpty();
    _observationSection->showNote(has, QStringLiteral("Observación: ") + _observation.value_or(QString()));
}

// Checks the counts, asks for confirmation, saves, tells the outcome and closes. It suspends at
// the question, the save and the pause before closing, and the modal may be gone after each of
// them.
QCoro::Task<void> ClosureDetailModal::handleConfirm() {
    if (_saving || !_closureId) co_return;
    if (refusesAboveMax(_counts)) co_return;
    // Copied before the question, since a rebuild during the wait can change or reset the member;
    // what is saved is the closure the user was asked about.
    const qint64 closureId = *_closureId;
    QPointer<ClosureDetailModal> self(this);
    QCoro::Task<bool> asking = showConfirmFiscalClosureDialog(this, _deps, _revealed, _difference);
    const bool confirmed = co_await std::move(asking);
    // _saving is tested again because another confirmation may have started its save while this
    // question was open.
    if (!self || !confirmed || _saving) co_return;

    // Held by the coroutine itself, so the providers can still be reached when the modal and its
    // member are gone.
    const RegisterScreenDeps deps = _deps;
    _saving = true;
    rebuild();
    StateHolder<bool>& closing = deps.globalClosingInProgress.get();
    // Raised for the whole app while the save runs. An exception is caught below, so success and
    // failure both reach the line that lowers it.
    closing.set(true);
    std::optional<QString> failure;
    try {
        QCoro::Task<ClosingOutcome> saving =
            FiscalClosureService::saveFiscalClosureDetails(closureId, deps, this, _counts, _observation);
        const ClosingOutcome outcome = co_await std::move(saving);
        // The end time becomes this moment; the balance status stays.
        if (!outcome.alreadyClosed)
            deps.fiscalClosures.get().updateClosure(closureId, deps.clock.get().now(), std::nullopt);
        clearPendingClosing();
        // The most serious message wins: a failed later step first, then a closure that was closed
        // already, then a note about the mail, and plain success last.
        if (self) {
            if (outcome.alreadyClosed || outcome.failure)
                toastWarning(outcome.failure ? QStringLiteral("La caja quedó cerrada, pero falló un paso posterior: ") +
                                                   *outcome.failure
                                             : QStringLiteral("Esta caja ya estaba cerrada."));
            else if (const std::optional<QString> note = closingMailNote(outcome))
                toastWarning(QStringLiteral("Cierre fiscal completado. ") + *note);
            else
                toastDone(QStringLiteral("Cierre fiscal completado"));
            // Leaves the message readable before the dialog closes. _saving stays true meanwhile,
            // so a second confirm is refused.
            co_await delay(deps.timers.get(), kCloseAfterSuccess);
            if (self) {
                // Refreshed only after the pause: a reload that finds no open closure would switch
                // the form to the empty page under the message.
                deps.fiscalClosures.get().invalidate();
                deps.currentClosure.get().invalidate();
                _saving = false;
                if (auto* layer = DialogLayer::of(this)) layer->close(true);
            }
        }
    } catch (const std::exception& error) {
        // Kept as text, so the error is shown after the try block and the clean-up below is shared
        // with the success path.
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
        // Draws the form again with saving over, so after a failure the user can correct the
        // counts and retry.
        rebuild();
    }
}

// Gives true after a closing or when there was nothing to close, and no value when the user
// cancelled. The lambda carries its own copy of the dependencies, so building the modal does not
// lean on the caller's reference.
QCoro::Task<std::optional<bool>> ClosureDetailModal::present(QWidget* context, const RegisterScreenDeps& deps,
                                                             bool isInterruptedClose) {
    return presentModal(context,
                        [deps, isInterruptedClose] { return new ClosureDetailModal(deps, isInterruptedClose); });
}

#include "moc_closure_detail_modal.cpp"
