#pragma once
// The "Métodos de pago" card of the invoicing settings: sales on credit on
// or off, every payment method with its active switch, and one dialog that
// adds or edits a method. Methods are switched off, never deleted. A store
// that fails shows its error; the list then keeps what it showed.

#include "domain/models/billing_settings_model.h"
#include "domain/models/payment_method_model.h"

#include "presentation/screens/settings/settings_pages_deps.h"

#include <QWidget>
#include <functional>
#include <optional>

class PaymentMethodNotifier;
class QLabel;
class QVBoxLayout;
class ToggleSwitch;

class BillingPaymentMethodsSection final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const BillingSettingsModel&)>;

    BillingPaymentMethodsSection(const SettingsPagesDeps& deps, BillingSettingsModel settings, Changed onChanged,
                                 QWidget* parent = nullptr);

    // The record the host page has stored meanwhile.
    void setSettings(const BillingSettingsModel& settings);
    // Without `method` the dialog adds one.
    void showEditDialog(std::optional<PaymentMethodModel> method = std::nullopt);

private:
    void _rebuildList();
    QWidget* _buildMethodTile(const PaymentMethodModel& method, int index);
    QWidget* _buildEmptyState();
    void _paintCreditBox();
    void _store(const PaymentMethodModel& method, bool adding);

    PaymentMethodNotifier& _methods;
    BillingSettingsModel _settings;
    Changed _onChanged;
    QWidget* _creditBox = nullptr;
    QLabel* _creditTitle = nullptr;
    ToggleSwitch* _creditSwitch = nullptr;
    QVBoxLayout* _listColumn = nullptr;
    QWidget* _list = nullptr;
};
