#pragma once
// What the cashier sees and presses in the payment dialog: the options on
// the left ("Métodos de Pago"), and on the right the payment detail (total,
// the payments added, the amount field, the buttons) or, for "Venta a
// Crédito", the credit panel. Enter, keypad Enter, F2 and F3 confirm, Esc
// cancels and the arrows move between options wherever the focus is inside.

#include <QWidget>
#include <functional>
#include <vector>

struct VentasScreenDeps;
class PaymentCreditPanel;
class PaymentDialogActions;
class PaymentDialogModel;
class PaymentInput;
class PaymentOptionButton;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

class PaymentDialogContent : public QWidget {
    Q_OBJECT
public:
    PaymentDialogContent(const VentasScreenDeps& deps, PaymentDialogModel& model, QWidget* parent = nullptr);

    const std::vector<PaymentOptionButton*>& optionButtons() const { return _options; }
    PaymentInput* detailInput() const { return _input; }
    PaymentDialogActions* detailActions() const { return _actions; }
    // Null unless the credit option is selected.
    PaymentCreditPanel* creditPanel() const { return _credit; }
    // The amount field shown now: the detail's or the credit panel's.
    PaymentInput* currentInput() const;
    PaymentDialogActions* currentActions() const;
    QString totalCaption() const;
    QString totalText() const;
    // The chips under "Pagos agregados:", as "name: amount".
    QStringList addedPayments() const;

    void refresh();
    // The amount field takes the focus and its text is selected, unless the
    // floating keyboard fields are on.
    void requestInputFocus();
    bool floatingFieldsOn() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool handleKey(const QKeyEvent* event);
    void rebuildOptions();
    void rebuildAddedPayments();
    QString money(double amount) const;
    void watchKeys(QWidget* field);

    const VentasScreenDeps& _deps;
    PaymentDialogModel& _model;
    QString _symbol;
    QVBoxLayout* _optionList;
    std::vector<PaymentOptionButton*> _options;
    QString _optionsFor;
    QStackedWidget* _right;
    QWidget* _detail;
    QCheckBox* _print;
    QLabel* _selectedBadge;
    QLabel* _totalCaption;
    QLabel* _total;
    QLabel* _invoiceTotal;
    QWidget* _added;
    QHBoxLayout* _addedRow;
    QString _addedFor;
    PaymentInput* _input;
    PaymentDialogActions* _actions;
    PaymentCreditPanel* _credit = nullptr;
};
