#pragma once
// Adds or edits one payment method: its name and whether the register gives
// change for it. "Crear"/"Guardar" with a blank name does nothing, with the
// name of another method (case and accents aside) it says so; otherwise the
// dialog closes at once and hands the method to `onSave`, which stores it.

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

    // Without `method` it adds one; `methods` are the stored ones.
    PaymentMethodDialog(std::optional<PaymentMethodModel> method, Save onSave,
                        std::vector<PaymentMethodModel> methods = {}, QWidget* parent = nullptr);

    // The method as "Crear"/"Guardar" would store it; none for a blank name
    // or one another method already bears.
    std::optional<PaymentMethodModel> result() const;

private:
    void _save();
    void _showChangeLine();

    std::optional<PaymentMethodModel> _method;
    Save _onSave;
    std::vector<PaymentMethodModel> _methods;
    QLineEdit* _name = nullptr;
    QLabel* _nameError = nullptr;
    ToggleSwitch* _acceptsChange = nullptr;
    QLabel* _changeLine = nullptr;
};
