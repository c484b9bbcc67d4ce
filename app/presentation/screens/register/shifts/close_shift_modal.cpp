/*
 * Runs the count and close of one shift as a dialog with three pages: loading, error and content.
 * The first show settles the exit lock, then loads the expected amounts after a short pause; each
 * edited count or reload recomputes the difference and asks for a rebuild, which redraws from the
 * members. Confirming opens a summary, stores the close, prints the report, clears the closing
 * mark and answers true. The dialog's coroutines check through a QPointer that it still exists
 * before they touch members after a wait.
 */
#include "presentation/screens/register/shifts/close_shift_modal.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/design/app_tone.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "presentation/overlays/dialog_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/shifts/close_shift_detail_table.h"
#include "presentation/screens/register/shifts/close_shift_total_section.h"
#include "presentation/screens/register/shifts/shift_closure_summary_dialog.h"
#include "presentation/screens/register/shifts/shift_count.h"
#include "presentation/screens/register/shifts/work_shift_printer_service.h"
#include "presentation/screens/register/widgets/note_section.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The values are indexes into _pages, so they must match the order in which the constructor adds
// the three pages.
enum Page { loadingPage, errorPage, contentPage };

}  // namespace

CloseShiftModal::CloseShiftModal(const RegisterScreenDeps& deps, WorkShiftModel shift, QWidget* parent)
    : CountModal(deps,
                 {QStringLiteral("closeShift"), QStringLiteral("Confirmar Cierre"), QStringLiteral("[CerrarTurno]"),
                  true, true},
                 parent),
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
    setAppTone(start, AppTone::muted);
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
    setAppTone(_errorText, AppTone::error);
    failedColumn->addWidget(_errorText);
    auto* retry = new QPushButton(QStringLiteral("Reintentar"), failed);
    retry->setObjectName(QStringLiteral("closeShiftRetry"));
    retry->setProperty("appButton", QStringLiteral("outlined"));
    retry->setIcon(AppIcons::icon(QStringLiteral("refresh"), look::primary(this)));
    connect(retry, &QPushButton::clicked, this, [this] {
        // Lowered first so that rebuild() shows the loading page and turns confirming off until
        // the new read ends.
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

    column->addLayout(openingRow(body));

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
        [this] { editObservation(std::nullopt); }, body);
    _noteSection->label()->setTextFormat(Qt::RichText);
    column->addWidget(_noteSection);
    updateObservationSection();
    column->addStretch(1);
    scroll->setWidget(body);
    _pages->addWidget(scroll);

    outer->addLayout(buttonRow(this, [this] { handleConfirm(); }));

    _ref.watch(_deps.generalSettings);
    _ref.watch(_deps.auth);
    watchAccumulated(_shift.fiscalClosureId);
    rebuild();
}

CloseShiftModal::~CloseShiftModal() = default;

// The height follows the current page, with 180 added for what surrounds the pages, and stops at
// the maximum of 800. A body of 500 gives 504 + 180 = 684; one of 700 gives 884 and is cut to 800,
// where the body scrolls.
QSize CloseShiftModal::sizeHint() const {
    int height = 200;
    // A scroll area's own hint is bounded by Qt, so the body inside is asked instead.
    if (auto* scroll = qobject_cast<const QScrollArea*>(_pages->currentWidget()))
        height = scroll->widget()->sizeHint().height() + 4;
    else if (_pages->currentWidget())
        height = _pages->currentWidget()->sizeHint().height();
    return {680, std::min(800, height + 180)};
}

// checkLockStatus leaves _lockChecked false while there are no settings, so this tries again
// later, but not before the first show.
void CloseShiftModal::beforeRebuild() {
    // Settings that arrive late still lock the dialog.
    if (!_lockChecked && _shownOnce) checkLockStatus();
}

// Draws the dialog from the current members. Two of them pick the page: _totalsLoaded false means
// loading, true with _loadError means error, true without it means content.
void CloseShiftModal::rebuild() {
    _opening->setText(QStringLiteral("Base Caja: ") +
                      formatCurrency(_ref, _deps.generalSettings, _shift.openingAmount));
    showAccumulated();

    const ClosingVisibility shown = visibility(_isUnlocked);
    const auto money = [this](double amount) { return formatCurrency(_ref, _deps.generalSettings, amount); };
    // An empty function means no way to cancel: a locked dialog must end in a close, and one that
    // is saving must not be left halfway.
    std::function<void()> cancel;
    if (!_locked && !_saving) cancel = [this] { leave(std::nullopt); };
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

    // No close without the expected amounts: a failed load keeps it off.
    showButtons(_totalsLoaded && !_loadError);
    // Pages differ in height, so the layout has to ask sizeHint() again.
    updateGeometry();
}

void CloseShiftModal::showEvent(QShowEvent* event) {
    SurfacePanel::showEvent(event);
    // A widget gets a show event each time it is shown again; the lock check and the load belong
    // to the first one.
    if (_shownOnce) return;
    _shownOnce = true;
    // The lock holds from the first frame; only the totals wait.
    checkLockStatus();
    rebuild();
    initHeavyTasks();
}

// Lets the dialog appear with its loading page before the read, which runs synchronously and would
// hold up the first paint.
QCoro::Task<void> CloseShiftModal::initHeavyTasks() {
    QPointer<CloseShiftModal> self(this);
    co_await delay(_deps.timers.get(), kLoadPause);
    if (!self) co_return;
    loadShiftTotals();
}

// Decides once whether the dialog may be left. Without settings it returns undecided; otherwise it
// locks when blockClosingExit is on and the user is not "admin", and nobody signed in counts as
// not admin. The stored mark lets the login bring the count back after a restart.
void CloseShiftModal::checkLockStatus() {
    GeneralSettingsNotifier& general = _deps.generalSettings.get();
    const GeneralSettingsModel* settings = general.state().value();
    if (!settings) return;
    _lockChecked = true;
    const AuthState& auth = _deps.auth.get().state();
    const bool isAdmin = auth.user && auth.user->username == QLatin1String("admin");
    if (!settings->blockClosingExit || isAdmin) return;
    _locked = true;
    storeClosingInProcess(true);
}

// Reads the expected amount per method and their sum. On an exception the previous amounts stay
// and _loadError keeps the message; on success the error is cleared, so an earlier failure does
// not hide the new amounts.
void CloseShiftModal::loadShiftTotals() {
    try {
        MethodAmounts loaded = _deps.fiscalClosures.get().shiftTotals(_shift.id);
        _expectedTotals = std::move(loaded);
        _totalExpected = _expectedTotals.sum();
        _loadError.reset();
    } catch (const std::exception& error) {
        _loadError = exceptionMessage(error);
        LogSink::debug(QStringLiteral("❌ Error cargando totales: ") + *_loadError);
    }
    // True after a failure too: it means the attempt ended, and _loadError tells how.
    _totalsLoaded = true;
    calculateDifference();
}

void CloseShiftModal::calculateDifference() {
    _difference = shift_count::difference(_expectedTotals, _countControllers);
    scheduleRebuild();
}

// Asks for the administrator and, once granted, reveals the hidden amounts for the rest of the
// dialog's life. The answer is also returned, because the summary reveals its own view by it.
QCoro::Task<bool> CloseShiftModal::requestUnlock() {
    QPointer<CloseShiftModal> self(this);
    QCoro::Task<bool> asking = AdminUnlockDialog::show(this, _deps.authRepository.get());
    const bool unlocked = co_await std::move(asking);
    if (self && unlocked) {
        _isUnlocked = true;
        rebuild();
    }
    co_return unlocked;
}

void CloseShiftModal::moneyMoved() {
    // Whatever it stored, the expected amounts are read again; typed counts stay.
    _totalsLoaded = false;
    // With the flag down handleConfirm refuses, so no close can use the amounts from before the
    // movement.
    rebuild();
    loadShiftTotals();
}

void CloseShiftModal::updateObservationSection() {
    const bool has = _observation && !_observation->isEmpty();
    // Escaped because the label reads rich text: a typed angle bracket would otherwise be taken as
    // markup.
    const QString note = _observation.value_or(QString()).toHtmlEscaped();
    _noteSection->showNote(has, QStringLiteral("Nota: <i>%1</i>").arg(note));
}

void CloseShiftModal::clearClosingInProcess() {
    // Only a dialog that locked itself stored the mark, so only that one removes it.
    if (!_locked) return;
    storeClosingInProcess(false);
}

// Takes the count from the summary to the stored close. A failed save leaves the dialog open to
// try again, except when the shift turns out to be closed already: that ends like a success, but
// with a warning and no report.
QCoro::Task<void> CloseShiftModal::handleConfirm() {
    // One summary at a time: a second Enter while it is open does nothing.
    if (_saving || _summaryOpen || !_totalsLoaded || _loadError) co_return;
    if (refusesAboveMax(_countControllers)) co_return;
    QPointer<CloseShiftModal> self(this);
    // A copy in the coroutine frame, still usable when the dialog is destroyed during a wait.
    const RegisterScreenDeps deps = _deps;
    ShiftClosureSummaryDialog::Unlock unlock = [self]() -> QCoro::Task<bool> {
        if (!self) co_return false;
        QCoro::Task<bool> asking = self->requestUnlock();
        co_return co_await std::move(asking);
    };
    QCoro::Task<bool> asking = ShiftClosureSummaryDialog::show(this, deps, _difference, _isUnlocked, std::move(unlock));
    _summaryOpen = true;
    const bool confirmed = co_await std::move(asking);
    if (!self) co_return;
    _summaryOpen = false;
    if (!confirmed || _saving) co_return;

    // Set before the rebuild, which then drops the cancel action; on success it stays set, so
    // nothing can confirm again during the last pause.
    _saving = true;
    rebuild();
    const qint64 shiftId = _shift.id;
    const MethodAmounts expected = _expectedTotals;
    const MethodAmounts counted = shift_count::counted(expected, _countControllers);
    const double countedCash = counted.value(QString::fromLatin1(shift_count::kCash));
    const double difference = _difference;
    bool alreadyClosed = false;
    std::optional<QString> failure;
    try {
        deps.fiscalClosures.get().closeCurrentShift(counted, expected, _observation.value_or(QString()), shiftId,
                                                    difference, countedCash);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
        // Told apart by the exact message, so a text that differs from the constant is treated as
        // an ordinary error.
        alreadyClosed = *failure == QLatin1String(FiscalClosureNotifier::kShiftAlreadyClosed);
    }
    if (failure && !alreadyClosed) {
        if (self) {
            Toast::showMessage(this, QStringLiteral("Error: ") + *failure, ToastKind::error);
            _saving = false;
            rebuild();
        }
        co_return;
    }

    // The shift is closed from here on: what follows may fail, never undo it.
    if (self && !alreadyClosed) {
        QCoro::Task<void> printing = WorkShiftPrinterService::printShiftReport(this, deps, shiftId);
        co_await std::move(printing);
    }
    // Done also when the shift was already closed: a mark left behind would make the login ask for
    // a count that is over.
    if (self) clearClosingInProcess();
    if (!self) co_return;
    if (alreadyClosed)
        toastWarning(*failure);
    else
        toastDone(QStringLiteral("Turno cerrado correctamente"));
    co_await delay(deps.timers.get(), kCloseAfterSuccess);
    if (!self) co_return;
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

// The factory owns copies of its arguments and moves the shift out, so it can build one dialog
// only.
QCoro::Task<std::optional<bool>> CloseShiftModal::present(QWidget* context, const RegisterScreenDeps& deps,
                                                          WorkShiftModel shift) {
    return presentModal(
        context, [deps, shift = std::move(shift)]() mutable { return new CloseShiftModal(deps, std::move(shift)); });
}

// Takes deps and shift by value because a coroutine keeps its parameters in its frame, while a
// reference could dangle after the first wait. Leaving without a close gives none, which becomes
// false.
QCoro::Task<bool> showCloseShiftModal(QWidget* context, RegisterScreenDeps deps, WorkShiftModel shift) {
    QCoro::Task<std::optional<bool>> shown = CloseShiftModal::present(context, deps, std::move(shift));
    const std::optional<bool> closed = co_await std::move(shown);
    co_return closed.value_or(false);
}

#include "moc_close_shift_modal.cpp"
