/*
 * Holds what the count dialogs have in common: the opening row, the buttons, the note, the
 * accumulated invoices and the rules for leaving. openingRow() and buttonRow() create the widgets
 * that showAccumulated() and showButtons() later update, so they must run first. Changes in
 * watched state go through scheduleRebuild(), which runs beforeRebuild() and rebuild() from the
 * event loop. `_locked` and `_saving` decide together whether the user may cancel, and leave() is
 * where the dialog closes.
 */
#include "presentation/screens/register/widgets/count_modal.h"

#include "core/format/money.h"
#include "core/log_sink.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/accumulated_invoices/accumulated_invoice_dialog.h"
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/screens/register/widgets/add_observation_dialog.h"
#include "presentation/screens/register/widgets/mini_action_button.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace std::chrono_literals;

// `_ref` gets scheduleRebuild() as its callback, so a provider read through _ref.watch() also
// brings a rebuild when it changes, whereas one read with get() does not.
CountModal::CountModal(const RegisterScreenDeps& deps, CountModalTexts texts, QWidget* parent)
    : SurfacePanel(20, parent), _deps(deps), _ref(this, [this] { scheduleRebuild(); }), _texts(std::move(texts)) {}

CountModal::~CountModal() = default;

QLabel* CountModal::heading(const QString& text, int size, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 700;").arg(size));
    return label;
}

QHBoxLayout* CountModal::openingRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    _opening = new QLabel(parent);
    // The prefix keeps the object names of different count dialogs apart.
    _opening->setObjectName(_texts.prefix + QStringLiteral("Opening"));
    _opening->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    row->addWidget(_opening);
    row->addStretch(1);
    auto* add = miniActionButton(QStringLiteral("add_circle"), QStringLiteral("Agregar"), look::success(this), parent);
    add->setObjectName(_texts.prefix + QStringLiteral("AddMoney"));
    auto* withdraw =
        miniActionButton(QStringLiteral("remove_circle"), QStringLiteral("Retirar"), look::error(this), parent);
    withdraw->setObjectName(_texts.prefix + QStringLiteral("WithdrawMoney"));
    const auto addMoney = [this] { moveMoney(QStringLiteral("add")); };
    const auto withdrawMoney = [this] { moveMoney(QStringLiteral("withdraw")); };
    // The action is wired in just one of the two branches. With permissions on, the gate receives
    // it; connecting clicked as well would run it past the permission check.
    if (_texts.gatedMoney) {
        AuthNotifier& session = _deps.auth.get();
        new PermissionGate(add, session, QStringLiteral("caja.agregar"), addMoney);
        new PermissionGate(withdraw, session, QStringLiteral("caja.retirar"), withdrawMoney);
    } else {
        connect(add, &QPushButton::clicked, this, addMoney);
        connect(withdraw, &QPushButton::clicked, this, withdrawMoney);
    }
    row->addWidget(add);
    row->addWidget(withdraw);
    _accumulatedButton = miniActionButton(QStringLiteral("receipt_long"), QStringLiteral("Factura acumulada"),
                                          _texts.warningAccumulated ? look::warning(this) : look::primary(this), parent,
                                          &_accumulatedBadge);
    _accumulatedButton->setObjectName(_texts.prefix + QStringLiteral("Accumulated"));
    _accumulatedBadge->setObjectName(_texts.prefix + QStringLiteral("AccumulatedBadge"));
    connect(_accumulatedButton, &QPushButton::clicked, this, [this] {
        // The closure is looked up at the click, not when the row is built, so the button follows
        // a closure that becomes known later and does nothing until then.
        if (const std::optional<qint64> id = closureId()) showAccumulatedInvoiceDialog(this, _deps, *id);
    });
    row->addWidget(_accumulatedButton);
    return row;
}

QHBoxLayout* CountModal::buttonRow(QWidget* parent, std::function<void()> confirm) {
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addStretch(1);
    _cancel = new QPushButton(QStringLiteral("Cancelar"), parent);
    _cancel->setObjectName(_texts.prefix + QStringLiteral("Cancel"));
    _cancel->setProperty("appButton", QStringLiteral("outlined"));
    _cancel->setMinimumHeight(46);
    connect(_cancel, &QPushButton::clicked, this, [this] { leave(std::nullopt); });
    buttons->addWidget(_cancel);
    _confirm = new QPushButton(_texts.confirmLabel, parent);
    _confirm->setObjectName(_texts.prefix + QStringLiteral("Confirm"));
    _confirm->setMinimumHeight(46);
    // The minimum size keeps the button from shrinking when its label is emptied during saving.
    _confirm->setMinimumWidth(170);
    // A layout on the button itself centres the spinner where the label otherwise stands.
    auto* inside = new QHBoxLayout(_confirm);
    inside->setContentsMargins(0, 0, 0, 0);
    _confirmSpinner = new BusyIndicator(20, _confirm, Qt::white);
    _confirmSpinner->hide();
    inside->addWidget(_confirmSpinner, 0, Qt::AlignCenter);
    connect(_confirm, &QPushButton::clicked, this, std::move(confirm));
    buttons->addWidget(_confirm);
    return buttons;
}

void CountModal::watchAccumulated(qint64 closureId) {
    // Called again with the same closure it keeps the present connection; connecting twice would
    // schedule a rebuild twice for one change.
    if (_accumulated && _accumulated->closureId() == closureId) return;
    // The old notifier may be held elsewhere and live on, so it must be cut off or the former
    // closure would keep causing rebuilds.
    if (_accumulated) disconnect(_accumulated.get(), nullptr, this, nullptr);
    _accumulated = _deps.accumulatedInvoices.get().watch(closureId);
    connect(_accumulated.get(), &NotifierBase::changed, this, [this] { scheduleRebuild(); });
}

void CountModal::showAccumulated() {
    const GeneralSettingsModel* settings = _ref.watch(_deps.generalSettings).state().value();
    // Settings that hold no value yet hide the button, just as a disabled feature does.
    _accumulatedButton->setVisible(settings && settings->accumulatedInvoiceEnabled);
    const std::vector<AccumulatedInvoiceModel>* invoices = _accumulated ? _accumulated->state().value() : nullptr;
    // A list that is not there counts as zero, which hides the badge instead of showing "0".
    const std::size_t invoiceCount = invoices ? invoices->size() : 0;
    _accumulatedBadge->setVisible(invoiceCount > 0);
    _accumulatedBadge->setText(QString::number(invoiceCount));
}

// Brings both buttons in line with the state; the caller says through `ready` whether the counts
// allow confirming. The lock removes Cancel altogether, while saving only disables it. During
// saving Confirm is disabled too, which stops a second click from confirming twice, and the
// spinner replaces its label.
void CountModal::showButtons(bool ready) {
    _cancel->setVisible(!_locked);
    _cancel->setEnabled(!_saving);
    _confirm->setEnabled(ready && !_saving);
    _confirm->setText(_saving ? QString() : _texts.confirmLabel);
    _confirmSpinner->setVisible(_saving);
}

void CountModal::storeClosingInProcess(bool on) {
    // A failed write is only logged and not reported to the caller, which goes on as if the mark
    // were stored.
    if (_deps.generalSettings.get().setClosingProcessStatus(on).ok()) return;
    LogSink::log(QStringLiteral("⚠️ %1 ").arg(_texts.logTag) +
                 (on ? QStringLiteral("No se pudo marcar el cierre en proceso")
                     : QStringLiteral("No se pudo quitar la marca de cierre en proceso")));
}

// Watches both the session and the settings, so a change of user or of the hiding options leads to
// a rebuild with new visibility. Without a signed-in user no name is passed on.
ClosingVisibility CountModal::visibility(bool revealed) {
    const AuthState& auth = _ref.watch(_deps.auth).state();
    const std::optional<QString> user = auth.user ? std::optional<QString>(auth.user->username) : std::nullopt;
    return closingVisibility(user, _ref.watch(_deps.generalSettings).state().value(), revealed);
}

// Returns true once it has shown the error, and the caller must then stop. The currency symbol is
// read without watching, since this runs for an action and not while building.
bool CountModal::refusesAboveMax(const ClosingCounts& counts) {
    if (!closing::hasCountAboveMax(counts)) return false;
    Toast::showMessage(this, Money::aboveMaxMessage(currencySymbolRead(_deps.generalSettings.get())), ToastKind::error);
    return true;
}

void CountModal::scheduleRebuild() {
    // Several changes before the event loop gets its turn end in one rebuild: three calls in a row
    // start a single timer.
    if (_rebuildPending) return;
    _rebuildPending = true;
    // Waiting for the event loop keeps widgets from being rebuilt inside the signal handler that
    // reported the change. With `this` as context the call is dropped if the modal is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before rebuilding, so a change that arrives during the rebuild schedules another
        // one and is not lost.
        _rebuildPending = false;
        beforeRebuild();
        rebuild();
    });
}

void CountModal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps it from travelling on to parent widgets, even when leave()
        // refuses to close.
        event->accept();
        leave(std::nullopt);
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

void CountModal::leave(const std::optional<bool>& result) {
    // No result means cancelling, which is refused under the lock and while saving. A real result
    // passes in both states, so a save that has just finished can close the dialog while `_saving`
    // is still set.
    if (!result && (_locked || _saving)) return;
    // An invalid QVariant reaches the waiting caller as no answer, distinct from false.
    if (auto* layer = DialogLayer::of(this)) layer->close(result ? QVariant(*result) : QVariant());
}

QCoro::Task<void> CountModal::moveMoney(QString type) {
    const std::optional<qint64> id = closureId();
    if (!id) co_return;
    // The modal can be destroyed while the other dialog is open, so members may be touched after
    // the await only if this pointer is still set.
    QPointer<CountModal> self(this);
    QCoro::Task<void> moving = showAddWithdrawByMethodModal(this, _deps, int(*id), type);
    co_await std::move(moving);
    // Runs however the dialog was left, because its task carries no result that would tell a
    // booked movement from a cancelled one.
    if (self) moneyMoved();
}

QCoro::Task<void> CountModal::editObservation(std::optional<int> maxLength) {
    QPointer<CountModal> self(this);
    // Decided before the dialog opens, from the note as it was then; a missing note and an empty
    // one both count as new.
    const bool editing = _observation && !_observation->isEmpty();
    QCoro::Task<std::optional<QString>> asking = AddObservationDialog::show(this, _observation, maxLength);
    const std::optional<QString> typed = co_await std::move(asking);
    // No text means the dialog was cancelled, and the old note stays.
    if (!self || !typed) co_return;
    // An edit may empty the note; a new empty one changes nothing.
    if (editing)
        _observation = typed->isEmpty() ? std::nullopt : typed;
    else if (!typed->isEmpty())
        _observation = typed;
    updateObservationSection();
    // The note section can change its height, so the surrounding layout has to ask for the size
    // again.
    updateGeometry();
}

void CountModal::toastDone(const QString& text) {
    ToastOptions message;
    message.kind = ToastKind::success;
    message.duration = 2s;
    message.width = 400;
    message.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
    Toast::showMessage(this, text, message);
}

// Sets no duration or width, unlike toastDone(), so the defaults of ToastOptions apply.
void CountModal::toastWarning(const QString& text) {
    ToastOptions message;
    message.kind = ToastKind::warning;
    message.icon = AppIcons::icon(QStringLiteral("warning"), Qt::white);
    Toast::showMessage(this, text, message);
}

// The answer is true or false when the modal closes with a result, and none when it is cancelled.
// Taps outside are turned off as well, since they would close the dialog without the checks in
// leave().
QCoro::Task<std::optional<bool>> CountModal::presentModal(QWidget* context, std::function<CountModal*()> make) {
    DialogOptions options;
    // The modal decides itself whether Escape leaves (not under the lock).
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    return DialogHost::ask<bool>(context, std::move(make), options);
}

#include "moc_count_modal.cpp"
