#pragma once
// Adds or edits one payment method: its name and whether the register gives
// change for it. "Crear"/"Guardar" with a blank name does nothing; otherwise
// the dialog closes at once and hands the method to `onSave`, which stores it.

#include "domain/models/payment_method_model.h"

#include <QFrame>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class ToggleSwitch;

class PaymentMethodDialog final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 400;
    using Save = std::function<void(const PaymentMethodModel&)>;

    // Without `method` it adds one.
    PaymentMethodDialog(std::optional<PaymentMethodModel> method, Save onSave, QWidget* parent = nullptr);

    // The method as "Crear"/"Guardar" would store it; none for a blank name.
    std::optional<PaymentMethodModel> result() const;

private:
    void _save();
    void _showChangeLine();

    std::optional<PaymentMethodModel> _method;
    Save _onSave;
    QLineEdit* _name = nullptr;
    ToggleSwitch* _acceptsChange = nullptr;
    QLabel* _changeLine = nullptr;
};
