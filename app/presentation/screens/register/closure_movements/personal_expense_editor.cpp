/*
 * Lets the user mark or unmark a stored withdrawal as a personal expense. The toggle calls
 * change(), which checks the permission, shows the new value at once, stores it and then informs
 * the owner through _onStored. If storing throws, the old value comes back. refresh() brings the
 * widget in line with _value and _saving, and so follows each change to them.
 */
#include "presentation/screens/register/closure_movements/personal_expense_editor.h"

#include "core/providers/app_context.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/register/cash_movements/personal_expense_toggle.h"

#include <QVBoxLayout>
#include <chrono>

using namespace std::chrono_literals;

PersonalExpenseEditor::PersonalExpenseEditor(const RegisterScreenDeps& deps, ClosureMovementRow row,
                                             std::function<void(bool)> onStored, QWidget* parent)
    : QWidget(parent), _deps(deps), _row(std::move(row)), _onStored(std::move(onStored)), _value(_row.personalExpense) {
    setObjectName(QStringLiteral("personalExpenseEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _toggle = new PersonalExpenseToggle(
        _value, [this](bool value) { change(value); }, this);
    column->addWidget(_toggle);
    refresh();
}

void PersonalExpenseEditor::refresh() {
    const GeneralSettingsModel* settings = _deps.generalSettings.get().state().value();
    const bool offered = settings && settings->personalExpenseEnabled;
    // A withdrawal already marked stays visible with the setting off, so the mark can still be
    // removed. Once it is removed, _value is false and the next refresh() hides the editor.
    setVisible(offered || _value);
    _toggle->setValue(_value);
    // Dimmed by its own painting: an opacity effect inside the dialog's own
    // effect is not drawn at all, while it still takes the clicks.
    _toggle->setEnabled(!_saving);
}

void PersonalExpenseEditor::change(bool value) {
    // A change that arrives while another is being stored is dropped.
    if (_saving) return;
    // The permission is asked for at each change rather than when the editor is built, so the
    // current user state decides.
    if (!_deps.auth.get().state().can(QStringLiteral("caja.retirar"))) {
        Toast::showMessage(this, QStringLiteral("No tiene permiso para modificar retiros."),
                           ToastOptions{.kind = ToastKind::error, .duration = 4s});
        return;
    }
    _saving = true;
    _value = value;
    refresh();
    // Only the two ids are filled in to identify the withdrawal; the other fields keep their
    // defaults.
    CashMovementModel movement;
    movement.id = _row.id;
    movement.closureId = _row.closureId;
    try {
        _deps.cashMovements.get().setPersonalExpense(movement, value);
        _row.personalExpense = value;
        Toast::showMessage(this,
                           value ? QStringLiteral("Retiro marcado como gasto personal.")
                                 : QStringLiteral("Retiro ya no está marcado como gasto personal."),
                           ToastOptions{.kind = ToastKind::success, .duration = 2s});
        if (_onStored) _onStored(value);
    } catch (const std::exception&) {
        // The toggle has two states, so the opposite of the refused value is the one before it: a
        // failed change to true returns to false. refresh() below then shows it.
        _value = !value;
    }
    _saving = false;
    refresh();
}

#include "moc_personal_expense_editor.cpp"
