/*
 * Keeps the sale's lines and their total. Each change copies the published list, edits the copy
 * and publishes it, so a list already handed out is not altered in place. Lines are matched by
 * product id alone, and the total listens to the cart and is summed again from all lines.
 */
#include "presentation/providers/sales/cart_notifier.h"

#include <algorithm>

namespace {

// Returns an iterator into the list passed in, or its end; it must be compared with that same
// list's end, not with a copy's.
CartNotifier::Lines::const_iterator lineOf(const CartNotifier::Lines& lines, qint64 productId) {
    return std::find_if(lines.begin(), lines.end(),
                        [productId](const CartItem& line) { return line.product.id == productId; });
}

}  // namespace

void CartNotifier::addProduct(const ProductModel& product) { addProductMultiple(product, 1); }

void CartNotifier::addProductMultiple(const ProductModel& product, qint64 quantity) {
    Lines next = state();
    const auto found = lineOf(next, product.id);
    if (found == next.end()) {
        next.push_back({product, quantity});
    } else {
        // The line keeps the product as it first came in, price included.
        CartItem& line = next[std::size_t(found - next.begin())];
        line = line.copyWith(line.cant + quantity);
    }
    publish(std::move(next));
}

void CartNotifier::removeProduct(const ProductModel& product) {
    const auto found = lineOf(state(), product.id);
    if (found == state().end()) return;
    // A line never drops to 0 units here: 3 becomes 2, while 1 removes the line. Using <= also
    // clears a line that came in with 0 or less.
    if (found->cant <= 1) {
        removeProductCompletely(product);
        return;
    }
    Lines next = state();
    // The position is measured in the published list, where the search ran, and is valid in the
    // copy because both have the same order.
    CartItem& line = next[std::size_t(found - state().begin())];
    line = line.copyWith(line.cant - 1);
    publish(std::move(next));
}

void CartNotifier::removeProductCompletely(const ProductModel& product) {
    Lines next = state();
    std::erase_if(next, [&](const CartItem& line) { return line.product.id == product.id; });
    publish(std::move(next));
}

void CartNotifier::clearCart() { publish({}); }

qint64 CartNotifier::unitsOf(qint64 productId) const {
    const auto found = lineOf(state(), productId);
    return found == state().end() ? 0 : found->cant;
}

// The first total is computed at once, so a cart that already has lines is right before its next
// change.
CartTotalNotifier::CartTotalNotifier(CartNotifier& cart) : StateNotifier<double>(totalOf(cart.state())) {
    connect(&cart, &NotifierBase::changed, this, [this, &cart] { publish(totalOf(cart.state())); });
}

double CartTotalNotifier::totalOf(const CartNotifier::Lines& lines) {
    // Summed in cents, so that many lines add up to the cent as well.
    qint64 cents = 0;
    // Lines of 0.10 and 0.20 give 10 + 20 = 30 cents, so 0.30; added as doubles they would give
    // 0.30000000000000004.
    for (const CartItem& line : lines) cents += Money::toCents(line.total());
    return double(cents) / 100.0;
}
