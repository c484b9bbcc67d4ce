/*
 * Checks the figures of the reports: best sellers, profit, sales lines, stock levels and the
 * statistics of a period. Each test writes rows with known amounts, some of them voided or one
 * second outside the period, and compares the results with sums done by hand. Sales are written
 * straight to the tables with a chosen date; InvoiceDao is used just to void them. The amounts to
 * be left out are large, so a leak would change a total or an order.
 */
#include "infrastructure/database/daos/reports_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/sales_database_fixture.h"

class ReportsDaoTest : public SalesDatabaseTest {
protected:
    // The total comes first because the sale row needs it, and the sale comes before its lines
    // because they need its id. Two breads at 1000 and one cake at 5000 make 7000. Payments are
    // not created here, so a test has to add them with pay().
    qint64 sell(const QDateTime& at, std::vector<std::pair<qint64, qint64>> lines, bool voided = false) {
        double total = 0.0;
        for (auto [product, quantity] : lines) total += price(product) * double(quantity);
        const qint64 id = db->invoices().insert(InvoicesCompanion::insert(1, closureId, sellerId, at, total, total));
        for (auto [product, quantity] : lines)
            db->invoiceItems().insert(InvoiceItemsCompanion::insert(id, product, quantity, price(product),
                                                                    price(product) * double(quantity)));
        if (voided) InvoiceDao(*db).voidInvoice(id);
        return id;
    }
    // Reads the current price from the table, so the product must exist before it is sold.
    double price(qint64 product) { return db->products().selectSingle("WHERE id = ?", {product})->price; }
    void pay(qint64 invoice, qint64 method, double amount) {
        db->payments().insert(PaymentsCompanion::insert(invoice, method, amount));
    }

    // Both ends belong to the period, down to the second: a sale at 23:59:59 on the 31st counts,
    // one a second later does not.
    const QDateTime from{QDate(2024, 3, 1), QTime(0, 0)};
    const QDateTime to{QDate(2024, 3, 31), QTime(23, 59, 59)};
};

TEST_F(ReportsDaoTest, SalesFiguresLeaveOutVoidedSalesAndIncludeBothEnds) {
    ReportsDao reports(*db);
    const qint64 bread = addProduct("Pan", 1000.0, 400.0);
    // No cost is given, which the profit report must treat as 0.
    const qint64 cake = addProduct("Queque", 5000.0);
    const qint64 coffee = addProduct("Café", 800.0, 200.0);
    sell(from, {{bread, 2}, {cake, 1}});
    const qint64 last = sell(to, {{bread, 1}});
    // Fifty coffees would make coffee the best seller if this sale, the one before the period or
    // the voided one were counted.
    sell(to.addSecs(1), {{coffee, 50}});
    sell(from.addSecs(-1), {{coffee, 50}});
    sell(from.addDays(3), {{coffee, 50}, {bread, 9}}, true);
    sell(from.addDays(4), {{coffee, 2}});

    const auto top = reports.getTopSellingProducts(from, to);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].productName, "Pan");
    // Two breads on the first day and one on the last, at 1000 each.
    EXPECT_EQ(top[0].quantity, 3);
    EXPECT_EQ(top[0].total, 3000.0);
    // The list is ordered by units: two coffees for 1600 come before one cake for 5000.
    EXPECT_EQ(top[1].productName, QString::fromUtf8("Café"));
    EXPECT_EQ(top[1].quantity, 2);

    std::map<QString, ProfitReportItemModel> profit;
    for (const auto& row : reports.getProfitReport(from, to)) profit[row.productName] = row;
    ASSERT_EQ(profit.size(), 3u);
    EXPECT_EQ(profit["Queque"].revenue, 5000.0);
    EXPECT_EQ(profit["Queque"].cost, 0.0);
    // With no cost, the whole revenue is margin. Bread has a cost of 3 times 400, which is 1200.
    EXPECT_EQ(profit["Queque"].marginPercent(), 100.0);
    EXPECT_EQ(profit["Pan"].cost, 1200.0);
    // Here the order is by money and not by units: the single cake leads with 5000 against 3000
    // for bread.
    EXPECT_EQ(reports.getProfitReport(from, to).front().productName, "Queque");

    const auto lines = reports.getProductSalesDetail({bread, coffee}, from, to);
    // Newest first: bread on the 31st, coffee on the 5th, bread on the 1st. The cake is not among
    // the requested products.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].invoiceId, last);
    EXPECT_EQ(lines[0].date, to);
    EXPECT_EQ(lines[0].price, 1000.0);
    EXPECT_EQ(lines[1].productName, QString::fromUtf8("Café"));
    EXPECT_EQ(lines[2].quantity, 2);
    // An empty selection gives no lines; it does not stand for all products.
    EXPECT_TRUE(reports.getProductSalesDetail({}, from, to).empty());

    EXPECT_TRUE(reports.getTopSellingProducts(from.addYears(1), to.addYears(1)).empty());
}

TEST_F(ReportsDaoTest, TopTenByUnits) {
    std::vector<qint64> products;
    for (int i = 1; i <= 11; ++i)
        products.push_back(addProduct(QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0')), 10.0));
    // P01 sells one unit and P11 sells eleven, so P01 is the one that drops out of the ten.
    for (int i = 0; i < 11; ++i) sell(from.addDays(1), {{products[i], i + 1}});
    const auto top = ReportsDao(*db).getTopSellingProducts(from, to);
    ASSERT_EQ(top.size(), 10u);
    EXPECT_EQ(top.front().productName, "P11");
    EXPECT_EQ(top.back().productName, "P02");
}

TEST_F(ReportsDaoTest, StockReportFlagsAgainstTheThreshold) {
    ReportsDao reports(*db);
    const qint64 breads = db->categories().insert(CategoriesCompanion::insert("Panes"));
    struct Item {
        const char* name;
        qint64 stock;
        bool inBreads;
    };
    // Inserted out of alphabetical order, so the report has to do the sorting itself.
    for (const Item& item : {Item{"b", 5, true}, Item{"a", 6, false}, Item{"c", 0, true}, Item{"d", 100, false}}) {
        ProductsCompanion values = ProductsCompanion::insert(item.name, 1.0);
        values.stock = item.stock;
        if (item.inBreads) values.categoryId = breads;
        // The item without stock is inactive as well, and the report must still list it.
        values.isActive = item.stock != 0;
        db->products().insert(values);
    }
    // Writes each row as its name, "!" when stock is low and "/" with the category if there is
    // one, so a whole report fits in one comparison.
    const auto text = [](const std::vector<InventoryStockItemModel>& rows) {
        QStringList out;
        for (const auto& r : rows)
            out << r.productName + (r.isLowStock ? "!" : "") + (r.categoryName ? "/" + *r.categoryName : "");
        return out.join(' ');
    };
    // The threshold itself counts as low: with 5, the item holding 5 is flagged and the one
    // holding 6 is not. With 0, just the item without stock is.
    EXPECT_EQ(text(reports.getCurrentStockReport({}, false, 5)), "a b!/Panes c!/Panes d");
    EXPECT_EQ(text(reports.getCurrentStockReport({}, true, 5)), "b!/Panes c!/Panes");
    EXPECT_EQ(text(reports.getCurrentStockReport(breads, false, 0)), "b/Panes c!/Panes");
    EXPECT_EQ(text(reports.getCurrentStockReport(breads, true, 0)), "c!/Panes");
}

TEST_F(ReportsDaoTest, CustomReportStats) {
    ReportsDao reports(*db);
    const qint64 cash = db->paymentMethods().insert(PaymentMethodsCompanion::insert("Efectivo"));
    const qint64 card = db->paymentMethods().insert(PaymentMethodsCompanion::insert("Tarjeta"));
    // A second method with the same name, to show that the totals are grouped by name and not by
    // id.
    const qint64 cash2 = db->paymentMethods().insert(PaymentMethodsCompanion::insert("Efectivo"));
    const qint64 bread = addProduct("Pan", 100.0);

    // Nothing sold: sales figures are zero, register figures still count.
    const auto detail = [&](double difference, const QDateTime& at) {
        auto values = FiscalClosureDetailsCompanion{};
        values.closureId = closureId;
        values.paymentMethod = QStringLiteral("Efectivo");
        values.difference = difference;
        values.createdAt = at;
        db->fiscalClosureDetails().insert(values);
    };
    // Surplus and shortage are summed apart, and the shortage is reported as a positive number: 50
    // and 20. The zero adds to neither, and the -999 lies one second after the period.
    detail(50.0, from.addDays(1));
    detail(-20.0, from.addDays(2));
    detail(0.0, from.addDays(3));
    detail(-999.0, to.addSecs(1));
    const auto movement = [&](double amount, const char* type, const QDateTime& at) {
        CashMovementsCompanion values;
        values.closureId = closureId;
        values.amount = amount;
        values.type = QString::fromLatin1(type);
        values.createdAt = at;
        db->cashMovements().insert(values);
    };
    // Withdrawals are stored as negative amounts but reported as a positive total. The two on the
    // very ends of the period give 500; the deposit and the earlier withdrawal do not count.
    movement(-300.0, "withdraw", from);
    movement(-200.0, "withdraw", to);
    movement(400.0, "add", from.addDays(1));
    movement(-50.0, "withdraw", from.addSecs(-1));

    ReportStatsModel stats = reports.getCustomReportStats(from, to);
    EXPECT_EQ(stats.totalSales, 0.0);
    EXPECT_EQ(stats.invoiceCount, 0);
    EXPECT_TRUE(stats.paymentMethodTotals.empty());
    EXPECT_EQ(stats.totalOverage, 50.0);
    EXPECT_EQ(stats.totalShortage, 20.0);
    EXPECT_EQ(stats.withdrawalsCount, 2);
    EXPECT_EQ(stats.totalWithdrawals, 500.0);

    const qint64 first = sell(from.addDays(1), {{bread, 2}});
    const qint64 second = sell(from.addDays(2), {{bread, 2}});
    const qint64 voided = sell(from.addDays(2), {{bread, 5}}, true);
    // This sale of 200 is paid with just 150. Sales total 400 while payments total 250, so the two
    // figures must come from different tables.
    pay(first, cash, 100.0);
    pay(first, card, 50.0);
    pay(second, cash2, 100.0);
    pay(voided, card, 500.0);
    stats = reports.getCustomReportStats(from, to);
    EXPECT_EQ(stats.totalSales, 400.0);
    EXPECT_EQ(stats.invoiceCount, 2);
    using Totals = std::vector<std::pair<QString, double>>;
    // Cash adds up 100 from each of the two methods named "Efectivo". The 500 paid by card for the
    // voided sale is left out.
    EXPECT_EQ(stats.paymentMethodTotals, (Totals{{"Efectivo", 200.0}, {"Tarjeta", 50.0}}));
}
