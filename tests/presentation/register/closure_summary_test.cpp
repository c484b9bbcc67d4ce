/*
 * Stores sales and cash movements in the test database and checks the totals per payment method
 * that the current closure's provider computes from them. The table test opens a closure, fills
 * it, reads the summary and closes it again, so that every case starts from an empty one. Sales
 * alone make up salesTotals and the closure's own cash and card figures; movements are added in
 * totals and totalGeneral. The other tests drive the same provider through invalidation and a
 * failing query, to see how often it publishes and what it keeps on an error.
 */
#include "presentation/register/register_fixture.h"

#include <functional>

namespace {

class ClosureSummaryTest : public RegisterFixture {
protected:
    // refresh() computes at once, so the state can be read without settling. The result refers to
    // the provider's state: take it again after a change and do not keep it across a refresh. A
    // failed read is reported with its error text first.
    const ClosureSummary& summary() {
        auto& current = context.read(currentClosureProvider);
        current.refresh();
        EXPECT_TRUE(current.state().isData()) << current.state().error().toStdString();
        return *current.state().value();
    }
};

// The totals are compared twice, as text and as values; the text makes a failed comparison
// readable.
QString text(const MethodAmounts& amounts) { return amounts.toText(); }

TEST_F(ClosureSummaryTest, SalesAndMovementsPerMethodAsATable) {
    struct Case {
        const char* name;
        std::function<void(ClosureSummaryTest&, qint64)> fill;
        MethodAmounts sales;
        MethodAmounts totals;
        double general;
        double closureCash;
        double closureCard;
    };
    // The same-name case adds a method, so it runs last.
    const std::vector<Case> cases = {
        {"sales and a withdrawal",
         [](ClosureSummaryTest& t, qint64 id) {
             // Cash ends at 1000 - 200 = 800 and the general total at 800 + 500 = 1300, while the
             // closure's cash stays at 1000 because it counts sales alone.
             t.sale(id, {{t.cash, 1000.0}});
             t.sale(id, {{t.card, 500.0}});
             t.movement(id, t.cash, -200.0);
         },
         {{"Efectivo", 1000.0}, {"Tarjeta", 500.0}},
         {{"Efectivo", 800.0}, {"Tarjeta", 500.0}},
         1300.0,
         1000.0,
         500.0},
        {"empty closure", [](ClosureSummaryTest&, qint64) {}, {}, {{"Efectivo", 0.0}}, 0.0, 0.0, 0.0},
        {"card withdrawal above card sales",
         [](ClosureSummaryTest& t, qint64 id) {
             // A method may go below zero: 300 - 500 = -200, which also lowers the general total.
             // Cash is listed at 0 although nothing touched it.
             t.sale(id, {{t.card, 300.0}});
             t.movement(id, t.card, -500.0);
             t.movement(id, std::nullopt, -999.0);  // no method: not counted
         },
         {{"Tarjeta", 300.0}},
         {{"Efectivo", 0.0}, {"Tarjeta", -200.0}},
         -200.0,
         0.0,
         300.0},
        {"cents",
         [](ClosureSummaryTest& t, qint64 id) {
             // In binary, 0.1 + 0.2 - 0.3 leaves a tiny remainder. The expected totals have no
             // card entry, so the sum has to come out as exactly zero and a zero method other than
             // cash is dropped.
             t.sale(id, {{t.cash, 1250.35}, {t.card, 0.1}});
             t.sale(id, {{t.cash, 10.10}, {t.card, 0.2}});
             t.movement(id, t.card, -0.3);
         },
         {{"Efectivo", 1260.45}, {"Tarjeta", 0.3}},
         {{"Efectivo", 1260.45}},
         1260.45,
         1260.45,
         0.3},
        {"two methods of one name",
         [](ClosureSummaryTest& t, qint64 id) {
             // Totals are keyed by name, so the two methods share one entry, and it holds the
             // second one's 200.
             const qint64 second = t.addMethod(QStringLiteral("Tarjeta"));
             t.sale(id, {{t.card, 500.0}, {second, 200.0}});
         },
         {{"Tarjeta", 200.0}},
         {{"Efectivo", 0.0}, {"Tarjeta", 200.0}},
         200.0,
         0.0,
         200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 id = closures().openClosure(20000.0);
        c.fill(*this, id);
        const ClosureSummary& result = summary();
        EXPECT_EQ(text(result.salesTotals), text(c.sales));
        EXPECT_EQ(result.salesTotals, c.sales);
        EXPECT_EQ(text(result.totals), text(c.totals));
        EXPECT_EQ(result.totals, c.totals);
        EXPECT_EQ(result.totalGeneral, c.general);
        ASSERT_TRUE(result.closure);
        EXPECT_EQ(result.closure->id, id);
        EXPECT_EQ(result.closure->totalCash, c.closureCash);
        EXPECT_EQ(result.closure->totalCard, c.closureCard);
        EXPECT_EQ(result.closure->openingAmount, 20000.0);
        // Closes this round's closure. After the last round none is open, which the checks below
        // the loop rely on.
        closures().updateClosure(id, clock.now());
    }

    const ClosureSummary& none = summary();
    EXPECT_FALSE(none.closure);
    EXPECT_TRUE(none.salesTotals.empty());
    // Without a closure even the zero cash entry is missing, unlike in the empty closure's case.
    EXPECT_TRUE(none.totals.empty());
    EXPECT_EQ(none.totalGeneral, 0.0);
}

TEST_F(ClosureSummaryTest, AMovementIsComputedOnceHoweverManyListenersAndChangesItCauses) {
    logIn();
    const qint64 id = closures().openClosure(0.0);
    sale(id, {{cash, 10000.0}});
    auto& current = context.read(currentClosureProvider);
    // The first summary is computed before the listeners connect, so it is not counted.
    current.invalidate();
    settle();
    int publications = 0;
    for (int listener = 0; listener < 5; ++listener)
        QObject::connect(&current, &NotifierBase::changed, [&publications, listener] {
            // One of the five listeners counts, so the number is publications and not publications
            // times listeners.
            if (listener == 0) ++publications;
        });

    movements().addMovement(id, QStringLiteral("Pago a proveedor"), false, cash, -5000.0, "withdraw");
    // The change marks the provider as pending; the new totals, 10000 - 5000 = 5000, are there
    // after the loop has run.
    EXPECT_TRUE(current.isPending());
    settle();
    EXPECT_EQ(publications, 1);
    EXPECT_EQ(current.state().value()->totals.value("Efectivo"), 5000.0);

    // A stored sale invalidates it, once.
    sale(id, {{card, 700.0}});
    // Two calls before the loop runs end in one computation: the count goes from 1 to 2, not to 3.
    current.invalidate();
    current.invalidate();
    settle();
    EXPECT_EQ(publications, 2);
    EXPECT_EQ(current.state().value()->salesTotals.value("Tarjeta"), 700.0);
}

TEST_F(ClosureSummaryTest, AFailedReadIsPublishedBesideTheLastSummary) {
    const qint64 id = closures().openClosure(0.0);
    sale(id, {{cash, 50.0}});
    // Loads a good summary first; it is the value that must outlive the failure.
    summary();
    // Renaming the table makes the query for movements fail while the closure and its sale stay
    // stored.
    db.connection().execute(QStringLiteral("ALTER TABLE cash_movements RENAME TO aside"));
    auto& current = context.read(currentClosureProvider);
    current.refresh();
    EXPECT_TRUE(current.state().isError());
    ASSERT_TRUE(current.state().value());
    EXPECT_EQ(current.state().value()->totals.value("Efectivo"), 50.0);
}

}  // namespace
