/*
 * Shows the quantity dialog switch and stores each turn of it through the callback given by the
 * host. The section keeps the last record known to be stored, and the switch is set back to that
 * record after every attempt. The same outcome message is offered as a static function, so other
 * sections can show it without owning a BillingGeneralSection.
 */
#include "presentation/screens/settings/billing/billing_general_section.h"

#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/backup/toggle_switch.h"
#include "presentation/screens/settings/cash/cash_setting_rows.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

using namespace std::chrono_literals;

BillingGeneralSection::BillingGeneralSection(BillingSettingsModel settings, Save save, QWidget* parent)
    : QWidget(parent), _settings(std::move(settings)), _save(std::move(save)) {
    setObjectName(QStringLiteral("BillingGeneralSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<BillingGeneralSection> self(this);
    QWidget* row = cash_rows::switchRow(this, QStringLiteral("Diálogo de cantidad"),
                                        QStringLiteral("Mostrar selector de cantidad al tocar un producto."),
                                        _settings.showQuantityDialog, "quantityDialogSwitch", [self](bool on) {
                                            if (self) self->_turn(on);
                                        });
    _switch = row->findChild<ToggleSwitch*>(QStringLiteral("quantityDialogSwitch"));
    column->addWidget(row);
}

void BillingGeneralSection::setSettings(const BillingSettingsModel& settings) {
    _settings = settings;
    _switch->setChecked(settings.showQuantityDialog);
}

void BillingGeneralSection::_turn(bool on) {
    // The change is made on a copy, so _settings still holds the stored record if saving fails.
    BillingSettingsModel changed = _settings;
    changed.showQuantityDialog = on;
    QPointer<BillingGeneralSection> self(this);
    // Without a save callback the change counts as stored.
    const Result<void> stored = _save ? _save(changed) : Result<void>::success();
    // The page may have dropped this section when the store failed; the
    // message then goes to the window still shown.
    if (self) {
        if (stored.ok()) _settings = changed;
        // After a failure this turns the switch back: a user who turned it on sees it go off again
        // if the stored value is false.
        _switch->setChecked(_settings.showQuantityDialog);
        showAutoSaveSnack(this, stored);
    }
}

void BillingGeneralSection::showAutoSaveSnack(const QWidget* context, const Result<void>& stored) {
    // Clearing first keeps quick successive changes from queuing their messages one after another.
    Toast::clearMessages(context);
    if (!stored.ok()) {
        ToastOptions failed;
        failed.kind = ToastKind::error;
        failed.width = kSnackWidth;
        Toast::showMessage(context, stored.error(), failed);
        return;
    }
    ToastOptions options;
    options.kind = ToastKind::success;
    options.duration = 1s;
    options.width = kSnackWidth;
    options.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
    Toast::showMessage(context, kSavedText, options);
}

#include "moc_billing_general_section.cpp"
