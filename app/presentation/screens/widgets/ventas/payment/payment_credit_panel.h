#pragma once
// The right pane of the payment dialog for "Venta a Crédito": what goes on
// the customer's account ("Deuda a registrar"), the registered customer it
// goes to (never "Consumidor final"), an optional advance in the amount
// field and, for an advance below the debt, the advance's method. A new
// panel is made each time the credit option is chosen; the customer and the
// advance live in the model.

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <functional>
#include <optional>

struct VentasScreenDeps;
class FlowLayout;
class PaymentDialogActions;
class PaymentDialogModel;
class PaymentInput;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

class PaymentCreditPanel : public QWidget {
    Q_OBJECT
public:
    using Money = std::function<QString(double)>;

    PaymentCreditPanel(const VentasScreenDeps& deps, PaymentDialogModel& model, const QString& currencySymbol,
                       Money money, QWidget* parent = nullptr);

    PaymentInput* input() const { return _input; }
    PaymentDialogActions* actions() const { return _actions; }
    // The name in the customer box; empty while the hint shows.
    QString customerName() const { return _customerName.value_or(QString()); }
    // The labels of the advance's method chips shown, and the highlighted one.
    QStringList methodChips() const;
    QString highlightedChip() const;

    void refresh();

private:
    // Opens the customer selection; "Consumidor final" is refused.
    QCoro::Task<void> _openCustomerSearch();
    void _fetchInitialCustomerName();
    void rebuildChips();

    const VentasScreenDeps& _deps;
    PaymentDialogModel& _model;
    Money _money;
    std::optional<QString> _customerName;
    QCheckBox* _print;
    QLabel* _debt;
    QFrame* _customerBox;
    QPushButton* _customerButton;
    QLabel* _customerTitle;
    QLabel* _customerTitleIcon;
    QLabel* _customerText;
    PaymentInput* _input;
    QWidget* _methods;
    QWidget* _chipArea;
    FlowLayout* _chips;
    PaymentDialogActions* _actions;
    QString _chipsFor;
};
