/*
 * Shows two on/off settings as switch rows and writes each turn straight to the general settings
 * notifier. The notifier holds the state: its change signal makes the section throw its content
 * away and build it again from the current record. The outcome of each write is then reported as a
 * toast, which belongs to the section and not to the row, since the row may already have been
 * replaced.
 */
#include "presentation/screens/settings/cash/cash_extra_features_section.h"

#include "presentation/overlays/toast.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/settings/billing/billing_general_section.h"
#include "presentation/screens/settings/cash/cash_setting_rows.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/card_lines.h"

#include <QFrame>
#include <QPointer>
#include <QVBoxLayout>
#include <chrono>

using namespace cash_rows;
using namespace std::chrono_literals;

CashExtraFeaturesSection::CashExtraFeaturesSection(const SettingsPagesDeps& deps, QWidget* parent)
    : QWidget(parent), _settings(deps.generalSettings) {
    setObjectName(QStringLiteral("CashExtraFeaturesSection"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    // The signal tells only of later changes, so the first content is built by the direct call
    // below.
    connect(&_settings.get(), &NotifierBase::changed, this, &CashExtraFeaturesSection::_rebuild);
    _rebuild();
}

void CashExtraFeaturesSection::_rebuild() {
    // The change may come from a switch inside this content whose click handler is still running.
    // Deleting it at once would pull the sender away under its own signal, so it is taken out of
    // the layout, hidden and deleted later.
    if (_content) {
        _column->removeWidget(_content);
        _content->hide();
        _content->deleteLater();
    }
    GeneralSettingsNotifier& settings = _settings.get();
    const GeneralSettingsModel* record = settings.state().value();
    // Without a record there are no values to put on the switches, so the bar stands in for the
    // rows until a later change brings one.
    if (!record) {
        _content = loadingBar(this, "cashExtraLoading");
        _column->addWidget(_content);
        return;
    }
    _content = new QWidget(this);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QPointer<CashExtraFeaturesSection> self(this);
    // One row: its value, title, description and the setter it stores through.
    auto row = [&](const char* name, const QString& icon, bool value, const QString& title, const QString& detail,
                   Result<void> (GeneralSettingsNotifier::*setter)(bool)) {
        // The outer lambda captures by reference because it is used only during this call. The
        // handler outlives the call and therefore copies `self` and `setter`; `settings` is itself
        // a reference, so capturing it binds to the notifier and not to a local.
        return switchRow(
            _content, title, detail, value, name,
            [self, &settings, setter](bool on) {
                // The write can raise the change signal and so replace the very row that was
                // clicked. Nothing of the row is used afterwards, and the section is checked
                // before it reports.
                const Result<void> stored = (settings.*setter)(on);
                if (self) self->_saved(stored);
            },
            icon);
    };
    column->addWidget(row("cashPersonalExpenseSwitch", QStringLiteral("person"), record->personalExpenseEnabled,
                          QStringLiteral("Gasto personal en retiros"),
                          QStringLiteral("Muestra la opción \"¿Es un gasto personal?\" al retirar dinero. El retiro se "
                                         "resta de la caja igual, pero en el resumen mensual se cuenta como gasto "
                                         "personal y no como factura."),
                          &GeneralSettingsNotifier::updatePersonalExpenseEnabled));
    column->addWidget(dividerLine(_content));
    column->addWidget(
        row("cashAccumulatedInvoiceSwitch", QStringLiteral("receipt_long"), record->accumulatedInvoiceEnabled,
            QStringLiteral("Facturas acumuladas"),
            QStringLiteral("Muestra el botón \"Factura acumulada\" al cerrar caja y al cerrar turno, para "
                           "registrar facturas pagadas con dinero de días anteriores. No se restan de la "
                           "caja: solo aparecen en el resumen mensual."),
            &GeneralSettingsNotifier::updateAccumulatedInvoiceEnabled));
    _column->addWidget(_content);
}

void CashExtraFeaturesSection::_saved(const Result<void>& stored) {
    // Earlier messages go first, so when two switches are turned quickly the toast on show belongs
    // to the last one.
    Toast::clearMessages(this);
    if (!stored.ok()) {
        Toast::showMessage(this, stored.error(), ToastKind::error);
        return;
    }
    ToastOptions options;
    options.duration = 2s;
    options.icon = AppIcons::icon(QStringLiteral("check_circle"), Qt::white);
    Toast::showMessage(this, BillingGeneralSection::kSavedText, options);
}

#include "moc_cash_extra_features_section.cpp"
