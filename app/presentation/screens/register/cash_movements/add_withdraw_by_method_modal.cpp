/*
 * Builds the form that adds or withdraws register money by payment method, and runs its save and
 * unlock sequences. The controller holds the input and judges it; its changed signal refreshes the
 * table and the buttons, while changes in the closure, settings, shift or login state go through
 * rebuild(), which picks the visible page and rechecks amounts. A save blocks the buttons, waits
 * briefly, stores, shows the success dialog, invalidates the closure and closes. The widget can be
 * destroyed during a wait, so a QPointer is tested before its members are touched again.
 */
#include "presentation/screens/register/cash_movements/add_withdraw_by_method_modal.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "core/storage_error.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/cash_movements/add_withdraw_controller.h"
#include "presentation/screens/register/cash_movements/add_withdraw_methods_table.h"
#include "presentation/screens/register/cash_movements/add_withdraw_success_dialog.h"
#include "presentation/screens/register/cash_movements/personal_expense_toggle.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/status_chip.h"
#include "presentation/widgets/common/text_style.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <chrono>
#include <optional>

using namespace std::chrono_literals;

namespace {

QColor modeColor(bool isAdd, const QWidget* widget) { return isAdd ? look::success(widget) : look::error(widget); }

QWidget* header(bool isAdd, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* title = new QLabel(isAdd ? QStringLiteral("Agregar dinero") : QStringLiteral("Retirar dinero"), box);
    title->setObjectName(QStringLiteral("addWithdrawTitle"));
    setTextStyle(title, 22, QFont::Bold, AppTone::onSurface);
    column->addWidget(title);
    auto* bar = new QWidget(box);
    bar->setObjectName(QStringLiteral("addWithdrawModeBar"));
    bar->setFixedSize(56, 4);
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the rule on this one widget. The colour is written into the sheet as
    // #rrggbb when the header is built, so it carries no alpha.
    bar->setStyleSheet(QStringLiteral("#addWithdrawModeBar { background: %1; border-radius: 2px; }")
                           .arg(modeColor(isAdd, parent).name()));
    column->addWidget(bar);
    return box;
}

// Starts hidden and without text; the caller sets both when there is something to say. The fill is
// the ink colour at a tenth of its opacity.
QLabel* banner(const QString& name, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    setChipLook(
        label,
        {.ink = color, .fill = look::withOpacity(color, 0.1), .paddingY = 10, .paddingX = 12, .fontWeight = 600});
    label->hide();
    return label;
}

}  // namespace

AddWithdrawByMethodModal::AddWithdrawByMethodModal(const RegisterScreenDeps& deps, qint64 closureId, QString type,
                                                   QWidget* parent)
    : SurfacePanel(20, parent),
      _deps(deps),
      _controller(new AddWithdrawController(deps, closureId, std::move(type), this)) {
    setObjectName(QStringLiteral("addWithdrawByMethodModal"));
    setMaximumWidth(kMaxWidth);
    // The smaller of 680 and 520 is 520, so the panel ranges from 520 to 680 wide; lowering
    // kMaxWidth below 520 would pull the minimum down with it.
    setMinimumWidth(std::min(kMaxWidth, 520));
    setShadow(Shadow::elevated);
    // The type was moved into the controller above, so the mode is asked from there.
    const bool isAdd = _controller->isAdd();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 24, 28, 24);
    outer->setSpacing(18);
    outer->addWidget(header(isAdd, this));
    _frame = new QStackedLayout;
    outer->addLayout(_frame);

    _loading = new BusyIndicator(32, this);
    _loading->setObjectName(QStringLiteral("addWithdrawLoading"));
    auto* loadingBox = new QWidget(this);
    auto* loadingRow = new QHBoxLayout(loadingBox);
    // Adding the indicator to this layout makes loadingBox its parent. The page in the stack is
    // the box, which is why rebuild() selects _loading->parentWidget().
    loadingRow->addWidget(_loading, 0, Qt::AlignCenter);
    _frame->addWidget(loadingBox);
    _loadError = new QLabel(this);
    _loadError->setObjectName(QStringLiteral("addWithdrawLoadError"));
    _loadError->setWordWrap(true);
    setTextStyle(_loadError, 15, QFont::Medium, AppTone::error);
    _frame->addWidget(_loadError);

    _form = new QWidget(this);
    auto* form = new QVBoxLayout(_form);
    form->setContentsMargins(0, 0, 0, 0);
    form->setSpacing(14);
    _table = new AddWithdrawMethodsTable(*_controller, deps, _form);
    // The table only asks; unlock() is a coroutine that starts at once and goes on by itself after
    // the returned task is dropped.
    connect(_table, &AddWithdrawMethodsTable::unlockAsked, this, [this] { unlock(); });
    form->addWidget(_table);
    _errorBanner = banner(QStringLiteral("addWithdrawError"), look::error(this), _form);
    form->addWidget(_errorBanner);
    _personal = new PersonalExpenseToggle(
        false, [this](bool value) { _controller->setPersonalExpense(value); }, _form);
    form->addWidget(_personal);

    auto* descriptionLabel = new QLabel(QStringLiteral("Descripción"), _form);
    setTextStyle(descriptionLabel, 14, QFont::DemiBold, AppTone::onSurface);
    form->addWidget(descriptionLabel);
    auto* description = new KeyboardFloatingField(
        [](QWidget* parent) {
            auto* edit = new QLineEdit(parent);
            edit->setPlaceholderText(QStringLiteral("Ej: gastos del negocio"));
            edit->setMinimumHeight(44);
            return edit;
        },
        QStringLiteral("Descripción"), false, {}, _form);
    // Relies on the factory above making a QLineEdit. With another widget type the cast gives null
    // and the next lines would dereference it.
    _description = qobject_cast<QLineEdit*>(description->field());
    _description->setObjectName(QStringLiteral("addWithdrawDescription"));
    _description->setAccessibleName(QStringLiteral("Descripción"));
    connect(_description, &QLineEdit::textChanged, this,
            [this](const QString& text) { _controller->setDescription(text); });
    form->addWidget(description);

    _saveError = banner(QStringLiteral("addWithdrawSaveError"), look::error(this), _form);
    form->addWidget(_saveError);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(12);
    _cancel = new AppButton(
        QStringLiteral("Cancelar"),
        [this] {
            // The layer is looked up at the click, because the modal is still under construction
            // here.
            if (auto* layer = DialogLayer::of(this); layer && !_saving) layer->dismiss();
        },
        AppButtonVariant::secondary, {}, _form);
    _cancel->setObjectName(QStringLiteral("addWithdrawCancel"));
    _confirm = new AppButton(
        isAdd ? QStringLiteral("Agregar") : QStringLiteral("Retirar"), [this] { save(); }, AppButtonVariant::primary,
        {}, _form);
    _confirm->setObjectName(QStringLiteral("addWithdrawConfirm"));
    // A child of the button outside any layout, so refreshControls() has to place it by hand.
    _saveProgress = new BusyIndicator(22, _confirm, look::onPrimary(this));
    _saveProgress->hide();
    actions->addWidget(_cancel, 1);
    actions->addWidget(_confirm, 1);
    form->addLayout(actions);
    _frame->addWidget(_form);

    connect(_controller, &AddWithdrawController::changed, this, [this] {
        _table->refresh();
        refreshControls();
    });
    // Called after the connection above, so that a change reported during the call already reaches
    // the table and the buttons.
    _controller->loadPaymentMethods();
    // The shift's totals as they are now, not as last computed: its sales
    // and card money since then can be withdrawn too.
    const GeneralSettingsModel* settings = deps.generalSettings->state().value();
    if (settings && settings->enableShifts) deps.currentShiftTotals->refresh();
    // The explicit list type turns the different notifiers into one base pointer type. With this
    // as context, the connections end with the modal.
    for (NotifierBase* source : std::initializer_list<NotifierBase*>{
             &deps.currentClosure.get(), &deps.generalSettings.get(), &deps.currentShiftTotals.get(),
             &deps.currentWorkShift.get(), &deps.auth.get()})
        connect(source, &NotifierBase::changed, this, [this] { rebuild(); });
    // The signals tell only of later changes, so the first page is chosen here.
    rebuild();
}

AddWithdrawByMethodModal::~AddWithdrawByMethodModal() = default;

// Chooses between form, error and loading page. A present value wins over an error, so the error
// page appears only when there is no closure to show. Switching pages keeps the form's widgets and
// what was typed in them.
void AddWithdrawByMethodModal::rebuild() {
    const auto& closure = _deps.currentClosure->state();
    // After an invalidation the last summary stays shown until the new one.
    if (!closure.value()) {
        if (closure.isError()) {
            _loadError->setText(QStringLiteral("Error cargando cierre: ") + closure.error());
            _frame->setCurrentWidget(_loadError);
        } else {
            _frame->setCurrentWidget(_loading->parentWidget());
        }
        return;
    }
    _frame->setCurrentWidget(_form);
    const MethodAmounts available = _controller->availableAmounts();
    // Compared before the table receives the new amounts. If a method goes from 500 to 300, the
    // withdrawals are validated against 300; with equal amounts the check is skipped.
    const bool changedAmounts = !(available == _table->available());
    _table->setAvailable(available);
    // A typed amount is checked again against what its method holds now.
    if (changedAmounts) _controller->validateWithdrawals(available);
    refreshControls();
}

// The single condition behind the enabled button, the Enter key and save() itself; keep the three
// on it so they cannot disagree.
bool AddWithdrawByMethodModal::canSave() const {
    return _controller->hasValidAmount() && !_controller->hasError() && !_saving;
}

void AddWithdrawByMethodModal::refreshControls() {
    const GeneralSettingsModel* settings = _deps.generalSettings->state().value();
    // Stays hidden when adding money and while the settings have no value yet.
    _personal->setVisible(!_controller->isAdd() && settings && settings->personalExpenseEnabled);
    _personal->setValue(_controller->isPersonalExpense());
    _errorBanner->setVisible(_controller->hasError());
    if (_controller->errorMessage()) _errorBanner->setText(QStringLiteral("⚠  ") + *_controller->errorMessage());
    _confirm->setEnabled(canSave());
    _cancel->setEnabled(!_saving);
    _confirm->setText(_saving ? QString()
                              : (_controller->isAdd() ? QStringLiteral("Agregar") : QStringLiteral("Retirar")));
    // Centres the indicator over the emptied label, again at each refresh because the button's
    // size may have changed. A 22 by 22 indicator in a 200 by 44 button goes to x 89, y 11.
    _saveProgress->move((_confirm->width() - _saveProgress->width()) / 2,
                        (_confirm->height() - _saveProgress->height()) / 2);
    _saveProgress->setVisible(_saving);
}

// False also when the modal sits in no layer or host; keyPressEvent() then leaves Enter and Escape
// to the base class.
bool AddWithdrawByMethodModal::isOnTop() const {
    const DialogLayer* layer = DialogLayer::of(this);
    const DialogHost* host = DialogHost::of(this);
    return layer && host && host->top() == layer;
}

QCoro::Task<void> AddWithdrawByMethodModal::save() {
    // _saving is set before the first wait, so a second click or Enter ends here. The page test
    // refuses a save while the closure is loading or has failed.
    if (!canSave() || _frame->currentWidget() != _form) co_return;
    QPointer<AddWithdrawByMethodModal> self(this);
    // Moves the focus from the input to the modal itself, so typing during the wait does not land
    // in a field.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    setFocus(Qt::OtherFocusReason);
    _saving = true;
    _saveError->hide();
    refreshControls();
    // Gives control back to the event loop, so the busy state can be painted before the store
    // call, which is not awaited and holds the thread until it returns.
    co_await delay(_deps.timers.get(), 300ms);
    if (!self) co_return;
    std::optional<QString> failure;
    try {
        _controller->saveMovementsWithoutInvalidate();
    } catch (const StorageError& error) {
        // The log gets the full exception text, while the banner below shows only the message.
        LogSink::debug("Error en handleAction: " + exceptionMessage(error));
        // The store's own words, without its code and statement.
        failure = error.message();
    } catch (const std::exception& error) {
        LogSink::debug("Error en handleAction: " + exceptionMessage(error));
        failure = exceptionMessage(error);
    }
    if (failure) {
        // Nothing was stored: the input stays for a retry.
        _saving = false;
        _saveError->setText(QStringLiteral("Error al guardar: ") + *failure);
        _saveError->show();
        refreshControls();
        co_return;
    }
    // After a successful store _saving stays true to the end, so Cancel, Escape and a second save
    // remain blocked while the success dialog is open. Without a layer that dialog is skipped.
    if (DialogLayer::of(this)) {
        QCoro::Task<bool> shown =
            AddWithdrawSuccessDialog::show(this, _deps, _controller->isAdd(), _controller->savedMovements());
        co_await std::move(shown);
    }
    if (!self) co_return;
    // Left until the success dialog has ended, separate from the store call, so the closure is not
    // invalidated underneath it.
    _controller->invalidateClosure();
    if (auto* layer = DialogLayer::of(this)) layer->close(true);
}

QCoro::Task<void> AddWithdrawByMethodModal::unlock() {
    // Further requests are ignored while the admin dialog is open.
    if (_unlocking) co_return;
    QPointer<AddWithdrawByMethodModal> self(this);
    _unlocking = true;
    QCoro::Task<bool> asked = AdminUnlockDialog::show(this, _deps.authRepository.get());
    const bool accepted = co_await std::move(asked);
    if (!self) co_return;
    // Reset for both answers, so a refused unlock can be asked for again, and before the
    // controller is told, whose signal may run other code.
    _unlocking = false;
    if (accepted) _controller->unlock();
}

void AddWithdrawByMethodModal::keyPressEvent(QKeyEvent* event) {
    if (!isOnTop()) {
        SurfacePanel::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // When saving is not possible, Enter falls through to the base class.
        if (canSave()) {
            save();
            event->accept();
            return;
        }
    } else if (event->key() == Qt::Key_Escape) {
        // Escape is consumed even during a save, so it does not travel on to a parent that might
        // act on it.
        if (!_saving)
            if (auto* layer = DialogLayer::of(this)) layer->dismiss();
        event->accept();
        return;
    }
    SurfacePanel::keyPressEvent(event);
}

QCoro::Task<void> showAddWithdrawByMethodModal(QWidget* context, RegisterScreenDeps deps, int closureId, QString type) {
    DialogOptions options;
    options.barrierDismissible = false;
    // With the host's own Escape handling off, the key is left to keyPressEvent(), which refuses
    // to close during a save.
    options.escapeDismissible = false;
    QCoro::Task<void> shown = DialogHost::openAndWait(
        context, [&deps, closureId, &type] { return new AddWithdrawByMethodModal(deps, closureId, std::move(type)); },
        options);
    co_await std::move(shown);
}

#include "moc_add_withdraw_by_method_modal.cpp"
