#pragma once
// "COBRAR ₡1500.00" under the cart, with its F2 badge: it opens the payment
// dialog and hands a confirmed result to the checkout, then, 400 ms later,
// runs `onSaleComplete`. Disabled on an empty cart ("CARRITO VACÍO"); without
// the right to sell it shows a padlock and asks for the administrator's
// password first.

#include "domain/models/payment_result.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QColor>
#include <QPushButton>
#include <functional>
#include <optional>

class QLabel;

class CheckoutButton : public QPushButton {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSaleCompleteDelay{400};

    CheckoutButton(const VentasScreenDeps& deps, std::function<void()> onSaleComplete, std::function<bool()> isFront,
                   QWidget* parent = nullptr);

    // "COBRAR ₡" and the total with two decimals, whatever the currency.
    static QString labelFor(double total);

    // The payment dialog's result; none, without a dialog, while the screen
    // is not in front or a checkout is being stored.
    static QCoro::Task<std::optional<PaymentResult>> openPaymentDialog(QWidget* context, VentasScreenDeps deps,
                                                                       std::function<bool()> isFront);
    // The checkout of a confirmed result, then `onSaleComplete` 400 ms later.
    static QCoro::Task<void> complete(QWidget* context, VentasScreenDeps deps, PaymentResult result,
                                      std::function<void()> onSaleComplete);

    QString labelText() const;
    bool showsLock() const { return _locked; }
    QLabel* badge() const { return _badge; }
    QLabel* label() const { return _label; }
    static constexpr int kLabelPixels = 19;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void fitLabel();
    QCoro::Task<void> press();

    VentasScreenDeps _deps;
    std::function<void()> _onSaleComplete;
    std::function<bool()> _isFront;
    QLabel* _icon;
    QLabel* _label;
    QLabel* _badge;
    bool _locked = false;
    QColor _ink;
};
