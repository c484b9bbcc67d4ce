#pragma once
// One line of the sale being prepared: the product as it was when it first
// entered the cart, and how many of it.

#include "core/format/money.h"
#include "domain/models/product_model.h"

struct CartItem {
    ProductModel product{};
    qint64 cant = 1;

    // To the cent: 3 × 1.10 is 3.30, not the double's 3.3000000000000003.
    double total() const { return Money::roundToCents(product.price * double(cant)); }
    CartItem copyWith(qint64 quantity) const { return {product, quantity}; }
};
