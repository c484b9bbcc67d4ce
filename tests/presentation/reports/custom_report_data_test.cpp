// The custom sales report's lines over a real shop file: the toggles, the
// range completed from the chosen days, voided sales, and a payment method
// named like a fixed line.

#include "presentation/providers/reports/custom_report_providers.h"
#include "reports_fixture.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

namespace {

using O = CustomReportOrigin;

// A day of March 2026. Noon by default keeps a sale well away from either edge of its day.
QDateTime on(int day, QTime time = QTime(12, 0)) { return QDateTime(QDate(2026, 3, day), time); }

// Loaves cost 1000 each, so an amount in a report gives the number of loaves directly.
class CustomReportDataTest : public ReportsFixture {
protected:
    CustomReportDataTest() { bread = productNamed(QStringLiteral("Pan"), 1000.0); }

    qint64 method(const QString& name) { return db.paymentMethods().insert(PaymentMethodsCompanion::insert(name)); }
    // A sale of `units` loaves paid whole with `paidWith`.
    qint64 sale(const QDateTime& at, qint64 units, qint64 paidWith, bool voided = false) {
        const qint64 invoice = sell(at, bread, units, voided);
        db.payments().insert(PaymentsCompanion::insert(invoice, paidWith, 1000.0 * double(units)));
        return invoice;
    }
    // Written straight to the table. A positive amount is reported as an overage, a negative one
    // as a shortage.
    void difference(double amount, const QDateTime& at) {
        FiscalClosureDetailsCompanion values;
        values.closureId = closureId;
        values.paymentMethod = QStringLiteral("Efectivo");
        values.difference = amount;
        values.createdAt = at;
        db.fiscalClosureDetails().insert(values);
    }

    CustomReportFiltersNotifier& filters() { return context.read(customReportFiltersProvider); }
    CustomReportEntries report() { return test_support::drive(readCustomReport(context), timers); }

    qint64 bread = 0;
};

// One set of data is read under different toggles, so a line that goes missing can only be the
// toggle's doing.
TEST_F(CustomReportDataTest, EachToggleKeepsOrDropsItsLines) {
    const qint64 cash = method(QStringLiteral("Efectivo"));
    const qint64 card = method(QStringLiteral("Tarjeta"));
    const qint64 sinpe = method(QStringLiteral("Sinpe"));
    // The valid sales make 1000 + 2000 = 3000. The voided five loaves would add 5000 and a fourth
    // invoice if they were counted.
    sale(on(14, QTime(8, 0)), 1, cash);
    sale(on(14, QTime(9, 0)), 2, card);
    sale(on(14, QTime(9, 30)), 5, cash, true);
    // Sinpe shows up with nothing paid.
    db.payments().insert(PaymentsCompanion::insert(sell(on(14), bread, 0), sinpe, 0.0));
    difference(50.0, on(14));
    difference(-20.0, on(14));

    // The sale of no loaves is the third invoice although it adds no money. Its method has no line
    // of its own in the expected list.
    const CustomReportEntry invoices{"Total Facturas (3)", 3000, O::invoices};
    const CustomReportEntry sales{"Ventas Totales", 3000, O::totalSales};
    const CustomReportEntry cashLine{"Efectivo", 1000, O::paymentMethod};
    const CustomReportEntry cardLine{"Tarjeta", 2000, O::paymentMethod};
    const CustomReportEntry overage{"Sobrante de Caja", 50, O::overage};
    // Stored as -20 and shown as 20: the label and the origin say that it is missing money.
    const CustomReportEntry shortage{"Faltante de Caja", 20, O::shortage};
    const struct {
        const char* name;
        // A pointer to the notifier's member function; null leaves every line on.
        void (CustomReportFiltersNotifier::*toggle)(bool);
        CustomReportEntries expected;
    } cases[] = {
        {"all on", nullptr, {invoices, sales, cashLine, cardLine, overage, shortage}},
        {"no invoices",
         &CustomReportFiltersNotifier::toggleTotalInvoices,
         {sales, cashLine, cardLine, overage, shortage}},
        {"no sales", &CustomReportFiltersNotifier::toggleTotalSales, {invoices, cashLine, cardLine, overage, shortage}},
        {"no methods", &CustomReportFiltersNotifier::togglePaymentMethods, {invoices, sales, overage, shortage}},
        {"no overage", &CustomReportFiltersNotifier::toggleOverage, {invoices, sales, cashLine, cardLine, shortage}},
        {"no shortage", &CustomReportFiltersNotifier::toggleShortage, {invoices, sales, cashLine, cardLine, overage}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched off for one reading and on again below, so each case starts with all five lines
        // on.
        if (c.toggle) (filters().*c.toggle)(false);
        EXPECT_EQ(report(), c.expected);
        if (c.toggle) (filters().*c.toggle)(true);
    }
    // With all five off the report has no lines, rather than lines at zero.
    for (auto toggle :
         {&CustomReportFiltersNotifier::toggleTotalInvoices, &CustomReportFiltersNotifier::toggleTotalSales,
          &CustomReportFiltersNotifier::togglePaymentMethods, &CustomReportFiltersNotifier::toggleOverage,
          &CustomReportFiltersNotifier::toggleShortage})
        (filters().*toggle)(false);
    EXPECT_TRUE(report().empty());
}

TEST_F(CustomReportDataTest, TheRangeRunsFromTheStartDayToTheLastSecondOfTheEndDay) {
    const qint64 cash = method(QStringLiteral("Efectivo"));
    // The loaves are powers of two, so a total tells exactly which sales were counted: 3000 is 1 +
    // 2, and 6000 is 2 + 4. The 16 is voided and must not appear in any sum.
    sale(on(10, QTime(0, 0)), 1, cash);
    sale(on(12, QTime(23, 59, 59)), 2, cash);
    sale(on(13, QTime(0, 0)), 4, cash);
    sale(on(14, QTime(7, 0)), 8, cash);
    sale(on(12, QTime(10, 0)), 16, cash, true);
    difference(30.0, on(13, QTime(0, 0)));
    // Leaves the origin out, so a case can be written as a single string.
    const auto figures = [](const CustomReportEntries& lines) {
        QStringList out;
        for (const auto& line : lines) out << line.label + QLatin1Char('=') + QString::number(line.amount);
        return out.join(QStringLiteral(", "));
    };
    // Unset days are today's.
    EXPECT_EQ(figures(report()), "Total Facturas (1)=8000, Ventas Totales=8000, Efectivo=8000");
    // The first range takes the sale at 23:59:59 on the 12th and leaves out both the sale and the
    // overage at midnight on the 13th. The second takes all three, hence 6000 and the 30.
    const struct {
        QDate from;
        QDate to;
        const char* expected;
    } cases[] = {
        {QDate(2026, 3, 10), QDate(2026, 3, 12), "Total Facturas (2)=3000, Ventas Totales=3000, Efectivo=3000"},
        {QDate(2026, 3, 12), QDate(2026, 3, 13),
         "Total Facturas (2)=6000, Ventas Totales=6000, Efectivo=6000, Sobrante de Caja=30"},
        // A start after the end holds nothing: only the lines shown at zero.
        {QDate(2026, 3, 14), QDate(2026, 3, 10), "Total Facturas (0)=0, Ventas Totales=0"},
    };
    for (const auto& c : cases) {
        // The time of day of a chosen date plays no part.
        filters().setFromDate(QDateTime(c.from, QTime(15, 30)));
        filters().setToDate(QDateTime(c.to, QTime(6, 0)));
        EXPECT_EQ(figures(report()), c.expected) << c.from.toString(Qt::ISODate).toStdString();
    }
}

// Rows merged by label would give one "Ventas Totales" of 7000. The origin keeps the total of 4000
// apart from the 3000 paid with the method of that name.
TEST_F(CustomReportDataTest, AMethodNamedLikeAFixedLineKeepsBothRows) {
    const qint64 named = method(QStringLiteral("Ventas Totales"));
    const qint64 surplus = method(QStringLiteral("Sobrante de Caja"));
    sale(on(14), 3, named);
    sale(on(14), 1, surplus);
    difference(75.0, on(14));
    const CustomReportEntries expected{{"Total Facturas (2)", 4000, O::invoices},
                                       {"Ventas Totales", 4000, O::totalSales},
                                       {"Ventas Totales", 3000, O::paymentMethod},
                                       {"Sobrante de Caja", 1000, O::paymentMethod},
                                       {"Sobrante de Caja", 75, O::overage}};
    EXPECT_EQ(report(), expected);
}

TEST_F(CustomReportDataTest, TheLinesFollowTheFiltersOnlyWhileSomethingReadsThem) {
    // The returned pointer is what keeps the provider in use; while it is held, a changed filter
    // starts a new query.
    std::shared_ptr<CustomReportDataNotifier> held = watchPanel(context, customReportDataProvider);
    settled(*held);
    EXPECT_EQ(held->queriesStarted(), 1u);
    filters().toggleShortage(false);
    settled(*held);
    EXPECT_EQ(held->queriesStarted(), 2u);
    // Gives up the only hold this test has on the notifier.
    held.reset();
    // Released: a change asks nothing, and the next reader starts afresh.
    filters().toggleOverage(false);
    std::shared_ptr<CustomReportDataNotifier> again = watchPanel(context, customReportDataProvider);
    settled(*again);
    // A count of 1 shows a new notifier. The old one, had it lived on, would have gone past 2.
    EXPECT_EQ(again->queriesStarted(), 1u);
    EXPECT_FALSE(again->state().value()->empty());
    // Dates once chosen stay chosen.
    filters().setToDate(on(14));
    EXPECT_EQ(filters().state().toDate, QDate(2026, 3, 14));
    // Each change builds on the previous filters, so a toggle must not clear the chosen day.
    filters().toggleTotalSales(false);
    EXPECT_EQ(filters().state().toDate, QDate(2026, 3, 14));
}

}  // namespace
