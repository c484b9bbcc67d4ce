#pragma once
// The right-hand column of the sales screen: the cart's lines with their
// minus, quantity, plus and bin, the total, and the checkout button. The
// button and the screen's F2 take the same road to the payment dialog.

#include "presentation/screens/ventas/ventas_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class CartLineCard;
class CheckoutButton;
class QScrollArea;
class QStackedWidget;
class QVariantAnimation;
class QVBoxLayout;
struct CartItem;

class CartPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kEmptyMessage{900};

    // `isFront` tells whether the screen holding the panel is the one in front.
    CartPanel(const VentasScreenDeps& deps, std::function<void()> onSaleComplete, std::function<bool()> isFront,
              QWidget* parent = nullptr);

    // The F2 road: on an empty cart only "El carrito está vacío" for 900 ms;
    // otherwise the payment dialog, `onDialogClosed` (also when none could
    // open) and, for a confirmed result, the checkout and `onSaleComplete`.
    QCoro::Task<void> openPaymentDialogOnly(std::function<void()> onDialogClosed = {});

    CheckoutButton* checkoutButton() const { return _button; }
    std::vector<CartLineCard*> lines() const;
    QLabel* totalLabel() const { return _total; }

private:
    void refresh();

    VentasScreenDeps _deps;
    std::function<void()> _onSaleComplete;
    std::function<bool()> _isFront;
    QStackedWidget* _pages;
    QWidget* _list;
    QVBoxLayout* _listColumn;
    std::map<qint64, CartLineCard*> _cards;
    std::vector<qint64> _order;
    QLabel* _total;
    CheckoutButton* _button;
};

// The line's quantity; it grows to 1.5 times and turns the primary colour
// for 150 ms, and back, whenever the number changes.
class AnimatedQuantity : public QLabel {
    Q_OBJECT
public:
    explicit AnimatedQuantity(qint64 quantity, QWidget* parent = nullptr);
    void setQuantity(qint64 quantity);
    qint64 quantity() const { return _quantity; }
    bool isAnimating() const;

private:
    void apply(double progress);

    qint64 _quantity;
    QVariantAnimation* _animation;
};

class CartLineCard : public QFrame {
    Q_OBJECT
public:
    CartLineCard(const VentasScreenDeps& deps, const CartItem& line, QWidget* parent = nullptr);
    void setLine(const CartItem& line);
    qint64 productId() const { return _productId; }
    AnimatedQuantity* quantity() const { return _quantity; }
    QLabel* amount() const { return _amount; }
    QLabel* name() const { return _name; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showName();

    const VentasScreenDeps& _deps;
    qint64 _productId;
    QString _fullName;
    QLabel* _name;
    QLabel* _amount;
    AnimatedQuantity* _quantity;
};
