/*
 * Checks the cart's lines, its total and how often it publishes, then the payment entries a
 * checkout hands on. The cart cases are a table: each one prepares a fresh cart, performs an
 * action and compares lines, total and notifications. The payment tests work on plain values and
 * cover cash change, credit, the advance, and replacing an entry for a method already present.
 */
#include "domain/models/payment_result.h"
#include "presentation/providers/sales/cart_notifier.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <functional>

namespace {

// The name comes from the id, so two products with one id differ only in price.
ProductModel product(qint64 id, double price) {
    ProductModel p;
    p.id = id;
    p.name = QStringLiteral("P%1").arg(id);
    p.price = price;
    return p;
}

QString linesOf(const CartNotifier& cart) {
    QStringList lines;
    for (const CartItem& line : cart.state())
        lines << QStringLiteral("%1x%2@%3").arg(line.product.id).arg(line.cant).arg(line.product.price);
    return lines.join(u' ');
}

struct CartCase {
    const char* name;
    // Runs before the counter is connected, so its notifications are not in the expected number.
    std::function<void(CartNotifier&)> before;
    std::function<void(CartNotifier&)> act;
    QString lines;
    double total;
    int published;  // by `act`
};

// Lines are matched by product id and keep their first price: adding product 7 again at 1800 gives
// two at 1000, so 2000 and not 2800. Taking one unit of an absent product is silent, but removing
// it completely, or clearing an empty cart, still publishes once.
TEST(Cart, EdgeCases) {
    const ProductModel pan = product(7, 1000.0);
    const ProductModel leche = product(8, 1250.5);
    const ProductModel cheap = product(9, 1.10);
    const auto none = [](CartNotifier&) {};
    const CartCase cases[] = {
        {"the same product twice is one line", none,
         [&](CartNotifier& c) {
             // Each call publishes by itself, hence two notifications for this case against one
             // for adding several units at once.
             c.addProduct(pan);
             c.addProduct(pan);
         },
         "7x2@1000", 2000.0, 2},
        {"more of a product keeps its place",
         [&](CartNotifier& c) {
             c.addProductMultiple(pan, 2);
             c.addProduct(leche);
         },
         [&](CartNotifier& c) { c.addProductMultiple(pan, 3); }, "7x5@1000 8x1@1250.5", 6250.5, 1},
        {"removing the last unit removes the line", [&](CartNotifier& c) { c.addProduct(pan); },
         [&](CartNotifier& c) { c.removeProduct(pan); }, "", 0.0, 1},
        {"removing one of two leaves one", [&](CartNotifier& c) { c.addProductMultiple(pan, 2); },
         [&](CartNotifier& c) { c.removeProduct(pan); }, "7x1@1000", 1000.0, 1},
        {"removing a product not in the cart publishes nothing", [&](CartNotifier& c) { c.addProduct(pan); },
         [&](CartNotifier& c) { c.removeProduct(leche); }, "7x1@1000", 1000.0, 0},
        {"removing completely a product not in the cart publishes a copy", [&](CartNotifier& c) { c.addProduct(pan); },
         [&](CartNotifier& c) { c.removeProductCompletely(leche); }, "7x1@1000", 1000.0, 1},
        {"removing completely takes the whole line",
         [&](CartNotifier& c) {
             c.addProductMultiple(pan, 4);
             c.addProduct(leche);
         },
         [&](CartNotifier& c) { c.removeProductCompletely(pan); }, "8x1@1250.5", 1250.5, 1},
        {"an empty cart is worth 0", none, [](CartNotifier& c) { c.clearCart(); }, "", 0.0, 1},
        {"a price of 1250.5 twice adds 2501", none, [&](CartNotifier& c) { c.addProductMultiple(leche, 2); },
         "8x2@1250.5", 2501.0, 1},
        {"three at 1.10 are 3.30 to the cent", none, [&](CartNotifier& c) { c.addProductMultiple(cheap, 3); },
         "9x3@1.1", 3.30, 1},
        {"a later price change is not taken", [&](CartNotifier& c) { c.addProduct(pan); },
         [&](CartNotifier& c) { c.addProduct(product(7, 1800.0)); }, "7x2@1000", 2000.0, 1},
    };
    for (const CartCase& c : cases) {
        CartNotifier cart;
        // Created while the cart is still empty, so the total has to follow the later changes to
        // be right.
        CartTotalNotifier total(cart);
        c.before(cart);
        int published = 0;
        // Connected between the two steps, so the count covers the action alone.
        QObject::connect(&cart, &NotifierBase::changed, [&] { ++published; });
        c.act(cart);
        EXPECT_EQ(linesOf(cart), c.lines) << c.name;
        EXPECT_DOUBLE_EQ(total.state(), c.total) << c.name;
        EXPECT_EQ(published, c.published) << c.name;
    }
}

TEST(Cart, ManyLinesAddUpToTheCent) {
    CartNotifier cart;
    // A hundred lines of three units at 0.10 each.
    for (int id = 1; id <= 100; ++id) cart.addProductMultiple(product(id, 0.10), 3);
    // 100 × 0.30, summed as doubles, is 29.999999999999847.
    EXPECT_DOUBLE_EQ(CartTotalNotifier::totalOf(cart.state()), 30.0);
    EXPECT_EQ(cart.unitsOf(42), 3);
    // A product that is not in the cart has zero units; asking for it is no error.
    EXPECT_EQ(cart.unitsOf(4242), 0);
}

// Cash handed over and change are kept apart from the amount due, and the map must carry them
// along.
TEST(PaymentResult, EntriesAndCreditConventions) {
    // 1000 paid with 1500 handed over.
    PaymentEntry confirming = PaymentEntry::paid(1, QStringLiteral("Efectivo"), 1000.0);
    confirming.receivedAmount = 1500.0;
    confirming.changeGiven = 500.0;
    const QVariantMap map = confirming.toMap();
    EXPECT_EQ(map.value("methodId").toLongLong(), 1);
    EXPECT_EQ(map.value("receivedAmount").toDouble(), 1500.0);
    EXPECT_EQ(map.value("changeGiven").toDouble(), 500.0);

    const PaymentEntry rest = PaymentEntry::credit(700.0);
    // This id marks the credit entry and sets it apart from real payment methods.
    EXPECT_EQ(rest.methodId, -999);
    EXPECT_EQ(rest.methodName, QStringLiteral("Crédito / Cuenta por Cobrar"));
    EXPECT_EQ(rest.receivedAmount, 700.0);
    EXPECT_EQ(rest.changeGiven, 0.0);

    // The advance: what is paid now on any method, whatever its name; only
    // the credit entry is left out.
    PaymentResult sale;
    sale.confirmed = true;
    sale.customerId = 42;
    sale.payments = {PaymentEntry::paid(1, QStringLiteral("Efectivo"), 200.10),
                     PaymentEntry::paid(2, QStringLiteral("Tarjeta"), 100.20),
                     PaymentEntry::paid(5, QStringLiteral("Tarjeta de crédito"), 50.0), PaymentEntry::credit(599.70)};
    EXPECT_TRUE(sale.isCreditSale());
    // 200.10 + 100.20 + 50 = 350.30. The credit card counts as paid now although its name mentions
    // credit, so the entry is told by its id and not by its text.
    EXPECT_DOUBLE_EQ(sale.advance(), 350.30);
    EXPECT_FALSE(PaymentResult::cancelled().confirmed);
    EXPECT_TRUE(PaymentResult::cancelled().payments.empty());
}

// A second entry for method 1 replaces the first: the amount becomes 300, not 400, and it stays
// ahead of method 2.
TEST(PaymentResult, OneEntryPerMethodReplacedInItsPlace) {
    std::vector<PaymentEntry> entries;
    putPaymentEntry(entries, PaymentEntry::paid(1, QStringLiteral("Efectivo"), 100.0));
    putPaymentEntry(entries, PaymentEntry::paid(2, QStringLiteral("Tarjeta"), 200.0));
    putPaymentEntry(entries, PaymentEntry::paid(1, QStringLiteral("Efectivo"), 300.0));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].methodId, 1);
    EXPECT_EQ(entries[0].amount, 300.0);
    EXPECT_EQ(entries[1].methodId, 2);
}

}  // namespace
