#pragma once
// "Registrar Abono": a payment against one credit invoice. The money goes
// into the open register (a cash movement "add" in the chosen method), the
// invoice's balance goes down and the customer's history gains a row, all
// in one transaction; then the two-copy receipt is printed. Without an open
// register nothing can be stored; opening one elsewhere enables the dialog.
// Closes with true after a stored payment.

#include "domain/models/invoice_model.h"
#include "domain/models/payment_method_model.h"
#include "presentation/screens/accounts_receivable/accounts_receivable_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class BusyIndicator;

class InvoicePaymentDialog : public SurfacePanel {
    Q_OBJECT
public:
    static constexpr const char* kChooseMethod = "Por favor seleccione un método de pago.";
    static constexpr const char* kStored = "Abono registrado correctamente.";

    InvoicePaymentDialog(const AccountsReceivableScreenDeps& deps, InvoiceModel invoice, QString customerName,
                         QWidget* parent = nullptr);

    QLineEdit* amountField() const { return _amount; }
    QComboBox* methodBox() const { return _methods; }
    QPushButton* confirmButton() const { return _confirm; }
    const std::vector<PaymentMethodModel>& offered() const { return _offered; }
    bool isProcessing() const { return _processing; }

    // Run by "CONFIRMAR ABONO" with the methods the drop-down was built from.
    QCoro::Task<void> processPayment(std::vector<PaymentMethodModel> offered);

    QSize sizeHint() const override { return {480, 560}; }

private:
    void refresh();
    void rebuildMethods();
    bool registerOpen() const;

    AccountsReceivableScreenDeps _deps;
    InvoiceModel _invoice;
    QString _customerName;
    bool _processing = false;
    std::vector<PaymentMethodModel> _offered;
    QWidget* _noRegister;
    QLineEdit* _amount;
    QLabel* _symbol;
    QLabel* _overBalance;
    QStackedWidget* _methodPages;
    QComboBox* _methods;
    QPushButton* _confirm;
    BusyIndicator* _spinner;
};
