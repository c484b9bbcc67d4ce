/*
 * Runs the writer and the repository of production orders against a real test database and checks
 * what ends up in the rows, in the list of recent orders and in the exported file. Orders are
 * written through createOrder, updateOrder and closeOrder, then read back straight from the
 * tables, so the checks don't depend on the code under test for reading. Time comes from a clock
 * that the tests set and advance themselves, which makes creation times, sort order and file names
 * exact.
 */
#include "production_store_fixture.h"

#include <sqlite3.h>

namespace {

// Products get their ids in the order of insertion, and the tests refer to them by these numbers.
class OrderStoreTest : public ProductionStoreTest {
protected:
    OrderStoreTest() {
        product(QStringLiteral("Croissant"));  // 1
        product(QStringLiteral("Baguette"));   // 2
        product(QStringLiteral("Rosca"));      // 3
    }
    ProductionOrderNotifier& writer() { return context.read(productionOrderNotifierProvider); }
    ProductionOrderRepository& repository() { return context.read(productionOrderRepositoryProvider); }

    // Holds product 1 only. Products 2 and 3 exist but are outside the mass type, which the tests
    // use to see how such lines are stored.
    static ProductionMassTypeCalibration danesa() {
        ProductionMassTypeCalibration mass;
        mass.id = QStringLiteral("danesa");
        mass.name = QStringLiteral("Pasta danesa");
        ProductionCoefficient croissant;
        croissant.productId = 1;
        croissant.coefficientKg = 0.07;
        croissant.unit = QStringLiteral("lata");
        croissant.subProducts = {QStringLiteral("Jamón"), QStringLiteral("Queso")};
        mass.products.push_back(croissant);
        return mass;
    }
    // The total is summed from the lines, while the recommendation is a fixed 3.0 that doesn't
    // depend on them. The sum has to come before the move, which empties the vector.
    static ProductionCalculationResult calculation(std::vector<ProductionCalculationDetail> details) {
        ProductionCalculationResult result;
        for (const auto& detail : details) result.totalKg += detail.quantity * detail.coefficientKg;
        result.recommendedKg = 3.0;
        result.details = std::move(details);
        return result;
    }
    ProductionOrderRow stored(qint64 id) {
        // The order must exist, as front() on an empty result is undefined.
        return db.productionOrders().select(QStringLiteral("WHERE id = ?"), {id}).front();
    }
    std::vector<ProductionOrderItemRow> items(qint64 id) {
        return db.productionOrderItems().select(QStringLiteral("WHERE order_id = ? ORDER BY id"), {id});
    }
};

TEST_F(OrderStoreTest, LinesTakeTheirUnitAndBreakdown) {
    // Keyed by product id. The parts add up to the 4.5 of the line below.
    const SubProductBreakdowns breakdowns{{1, {{QStringLiteral("Jamón"), 3}, {QStringLiteral("Queso"), 1.5}}}};
    const qint64 id = writer().createOrder(QStringLiteral("1.0.2"), QStringLiteral("maria"), danesa(),
                                           calculation({{1, 4.5, 0.07}, {3, 2, 0.11}}), breakdowns);
    const ProductionOrderRow order = stored(id);
    EXPECT_EQ(order.createdAt, clock.now());
    EXPECT_EQ(order.createdBy, QStringLiteral("maria"));
    EXPECT_EQ(order.massTypeId, QStringLiteral("danesa"));
    EXPECT_EQ(order.calibrationVersion, QStringLiteral("1.0.2"));
    EXPECT_FALSE(order.result);

    const auto lines = items(id);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].unit, QStringLiteral("lata"));
    EXPECT_EQ(lines[0].subProductBreakdownJson, QStringLiteral("{\"Jamón\":3.0,\"Queso\":1.5}"));
    // Not in the mass type: stored as units, without a breakdown.
    EXPECT_EQ(lines[1].productId, 3);
    EXPECT_EQ(lines[1].unit, QStringLiteral("unidad"));
    EXPECT_FALSE(lines[1].subProductBreakdownJson);
    EXPECT_DOUBLE_EQ(lines[1].coefficientUsedKg, 0.11);

    // The list is read without asking for a reload: creating an order has to bring it up to date.
    const auto& recent = context.read(recentProductionOrdersProvider).state();
    ASSERT_TRUE(recent.isData());
    ASSERT_EQ(recent.value()->size(), 1u);
    EXPECT_EQ(recent.value()->front().items.size(), 2u);
}

TEST_F(OrderStoreTest, AnUpdateKeepsWhoWhenAndTheReview) {
    const qint64 id = writer().createOrder(QStringLiteral("1.0.2"), QStringLiteral("maria"), danesa(),
                                           calculation({{1, 4, 0.07}, {2, 1, 0.2}}), std::nullopt);
    writer().closeOrder(id, 3.1, QStringLiteral("sobro"), 0.4, std::nullopt, QStringLiteral("Quedó masa"));
    // Read before the clock moves on by an hour, so that an update that touched the creation time
    // would be noticed.
    const QDateTime created = clock.now();
    clock.advance(3'600'000);

    ProductionMassTypeCalibration salada = danesa();
    salada.id = QStringLiteral("salada");
    // Replaces mass type, version and lines together. The total becomes 10 × 0.05 = 0.5, close to
    // the former 0.48 but distinct from it.
    writer().updateOrder(QStringLiteral("1.0.3"), salada, id, calculation({{3, 10, 0.05}}), std::nullopt);
    const ProductionOrderRow order = stored(id);
    EXPECT_EQ(order.createdAt, created);
    EXPECT_EQ(order.createdBy, QStringLiteral("maria"));
    EXPECT_EQ(order.massTypeId, QStringLiteral("salada"));
    EXPECT_EQ(order.calibrationVersion, QStringLiteral("1.0.3"));
    EXPECT_DOUBLE_EQ(order.calculatedKg, 0.5);
    EXPECT_EQ(order.preparedKg, 3.1);
    EXPECT_EQ(order.result, QStringLiteral("sobro"));
    EXPECT_EQ(order.leftoverKg, 0.4);
    EXPECT_EQ(order.notes, QStringLiteral("Quedó masa"));
    // Both former items are gone; the new line replaces them instead of being added to them.
    const auto lines = items(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].productId, 3);
}

TEST_F(OrderStoreTest, AClosingClearsWhatItDoesNotGive) {
    const qint64 id = writer().createOrder(QStringLiteral("1.0.2"), std::nullopt, danesa(), calculation({{1, 4, 0.07}}),
                                           std::nullopt);
    writer().closeOrder(id, 2.5, QStringLiteral("falto"), 0.2, 0.3, QStringLiteral("nota"));
    // The second closing passes no leftover, shortage or note, and these must become null, not
    // keep the values of the first.
    writer().closeOrder(id, 2.8, QStringLiteral("justa"), std::nullopt, std::nullopt, std::nullopt);
    const ProductionOrderRow order = stored(id);
    EXPECT_EQ(order.preparedKg, 2.8);
    EXPECT_EQ(order.result, QStringLiteral("justa"));
    EXPECT_FALSE(order.leftoverKg);
    EXPECT_FALSE(order.shortageKg);
    EXPECT_FALSE(order.notes);
    EXPECT_FALSE(order.createdBy);
    EXPECT_EQ(context.read(recentProductionOrdersProvider).state().value()->front().order.result,
              QStringLiteral("justa"));
}

TEST_F(OrderStoreTest, TheListHoldsTheTwentyNewest) {
    std::vector<qint64> ids;
    for (int i = 0; i < 21; ++i) {
        // A minute between orders gives each its own creation time, so which one is newest is
        // never a tie.
        clock.advance(60'000);
        ids.push_back(writer().createOrder(QStringLiteral("1.0.0"), std::nullopt, danesa(),
                                           calculation({{1, double(i + 1), 0.07}}), std::nullopt));
    }
    const auto& recent = context.read(recentProductionOrdersProvider).state();
    ASSERT_TRUE(recent.isData());
    ASSERT_EQ(recent.value()->size(), 20u);
    EXPECT_EQ(recent.value()->front().order.id, ids.back());
    // The newest stands first and ids[1] last. The very first order, ids[0], drops off the list
    // but stays in the table, as the count of 21 shows.
    EXPECT_EQ(recent.value()->back().order.id, ids[1]);
    EXPECT_EQ(count(QStringLiteral("production_orders")), 21);
}

TEST_F(OrderStoreTest, HistoryExportGoldenBytes) {
    clock.set(QDateTime(QDate(2026, 1, 5), QTime(8, 5, 9)));
    // The answer has to be in place before the export runs, because the export asks for the file
    // itself.
    dialogs->answer(out(QStringLiteral("vacio.json")));
    EXPECT_TRUE(run(repository().exportHistoryToFile(*dialogs)));
    // An empty history is still a complete document, without a line break at its end.
    EXPECT_EQ(bytesOf(out(QStringLiteral("vacio.json"))), QByteArray("{\n  \"productionHistory\": []\n}"));
    ASSERT_EQ(dialogs->saves().size(), 1u);
    EXPECT_EQ(dialogs->saves().front().suggestedName, QStringLiteral("tolvano_production_history_2026-01-05.json"));
    EXPECT_EQ(dialogs->saves().front().title, QStringLiteral("Exportar historial de producción"));
    EXPECT_EQ(dialogs->saves().front().extension, QStringLiteral("json"));

    const qint64 empty =
        writer().createOrder(QStringLiteral("1.0.0"), QStringLiteral("ana"), danesa(), calculation({}), std::nullopt);
    // Zero prepared kilograms must be exported as 0.0, unlike the null of the order that was never
    // closed. Having a result is what makes this order "reviewed".
    writer().closeOrder(empty, 0, QStringLiteral("justa"), std::nullopt, std::nullopt, std::nullopt);
    clock.advance(60'000);
    // The later order comes first in the file. Its total is 3 × 0.07 + 0.25 = 0.46. Product 2 has
    // no breakdown, so its item leaves out the "subProducts" key, while missing values of the
    // order itself are written as null.
    writer().createOrder(QStringLiteral("1.0.1"), std::nullopt, danesa(), calculation({{1, 3, 0.07}, {2, 1, 0.25}}),
                         SubProductBreakdowns{{1, {{QStringLiteral("Jamón"), 3}}}});
    dialogs->answer(out(QStringLiteral("historial.json")));
    EXPECT_TRUE(run(repository().exportHistoryToFile(*dialogs)));
    // Local time is six hours behind UTC in the tests.
    EXPECT_EQ(QString::fromUtf8(bytesOf(out(QStringLiteral("historial.json")))), QStringLiteral(R"({
  "productionHistory": [
    {
      "createdAt": "2026-01-05T14:06:09.000Z",
      "massTypeId": "danesa",
      "calibrationVersion": "1.0.1",
      "items": [
        {
          "productId": 1,
          "quantity": 3.0,
          "unit": "lata",
          "coefficientUsedKg": 0.07,
          "subProducts": {
            "Jamón": 3.0
          }
        },
        {
          "productId": 2,
          "quantity": 1.0,
          "unit": "unidad",
          "coefficientUsedKg": 0.25
        }
      ],
      "calculatedKg": 0.46,
      "recommendedKg": 3.0,
      "preparedKg": null,
      "reviewStatus": "pending",
      "result": null,
      "leftoverKg": null,
      "shortageKg": null,
      "notes": null
    },
    {
      "createdAt": "2026-01-05T14:05:09.000Z",
      "massTypeId": "danesa",
      "calibrationVersion": "1.0.0",
      "items": [],
      "calculatedKg": 0.0,
      "recommendedKg": 3.0,
      "preparedKg": 0.0,
      "reviewStatus": "reviewed",
      "result": "justa",
      "leftoverKg": null,
      "shortageKg": null,
      "notes": null
    }
  ]
})"));
}

TEST_F(OrderStoreTest, ABrokenStoredBreakdownStopsTheExportBeforeTheDialog) {
    writer().createOrder(QStringLiteral("1.0.0"), std::nullopt, danesa(), calculation({{1, 3, 0.07}}),
                         SubProductBreakdowns{{1, {{QStringLiteral("Jamón"), 3}}}});
    // The text is cut off and no longer valid JSON. All rows are read and converted before the
    // user is asked for a file, so the failure comes before any dialog is shown.
    sql(QStringLiteral("UPDATE production_order_items SET sub_product_breakdown_json = '[3'"),
        QStringLiteral("production_order_items"));
    EXPECT_THROW(run(repository().exportHistoryToFile(*dialogs)), std::runtime_error);
    EXPECT_EQ(dialogs->shown(), 0);
}

TEST_F(OrderStoreTest, TheHistoryExportReadsOnTheWorkerNotOnTheWindowsConnection) {
    writer().createOrder(QStringLiteral("1.0.0"), QStringLiteral("ana"), danesa(), calculation({{1, 3, 0.07}}),
                         std::nullopt);
    int statements = 0;
    // Counts the statements that start on the window's own connection. The lambda captures
    // nothing, as only then does it convert to the C callback, so the counter travels as the
    // context pointer.
    sqlite3_trace_v2(
        db.connection().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) { return ++*static_cast<int*>(count), 0; }, &statements);
    dialogs->answer(out(QStringLiteral("historial.json")));
    EXPECT_TRUE(run(repository().exportHistoryToFile(*dialogs)));
    // Tracing ends before the counter goes out of scope, since the connection would otherwise keep
    // a pointer to it.
    sqlite3_trace_v2(db.connection().handle(), 0, nullptr, nullptr);
    EXPECT_EQ(statements, 0);
    // Zero statements would also be the count if nothing had been read, so the file has to contain
    // the order.
    EXPECT_TRUE(bytesOf(out(QStringLiteral("historial.json"))).contains("\"calibrationVersion\": \"1.0.0\""));
}

TEST_F(OrderStoreTest, ACancelledExportWritesNothing) {
    // No answer was prepared, which the dialog double treats as a cancel: the export asks once and
    // returns false.
    EXPECT_FALSE(run(repository().exportHistoryToFile(*dialogs)));
    EXPECT_EQ(dialogs->shown(), 1);
}

}  // namespace
