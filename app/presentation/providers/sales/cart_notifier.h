#pragma once
// The sale being prepared, in memory only: one line per product, in the order
// the products first came in. Every change publishes a new list.

#include "core/state/state_notifier.h"
#include "domain/models/cart_item.h"

#include <vector>

class CartNotifier final : public StateNotifier<std::vector<CartItem>> {
public:
    using Lines = std::vector<CartItem>;

    // One more of the product: its line, or a new line of 1 at the end.
    void addProduct(const ProductModel& product);
    // `quantity` more, the same way; the quantity is taken as given.
    void addProductMultiple(const ProductModel& product, qint64 quantity);
    // One less; a line of 1 goes. A product not in the cart publishes nothing.
    void removeProduct(const ProductModel& product);
    // The product's line goes; a new list is published even without one.
    void removeProductCompletely(const ProductModel& product);
    void clearCart();

    // The units of the product in the cart, 0 when it has no line.
    qint64 unitsOf(qint64 productId) const;
};

// The cart's total, recomputed on every change of the cart: the sum of the
// lines, each to the cent. No tax or discount.
class CartTotalNotifier final : public StateNotifier<double> {
public:
    explicit CartTotalNotifier(CartNotifier& cart);

    static double totalOf(const CartNotifier::Lines& lines);
};
