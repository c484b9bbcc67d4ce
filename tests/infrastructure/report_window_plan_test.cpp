// The date-window reads of the reports start from the window, through an
// index, so that a month costs the same in a shop with years of history.

#include "infrastructure/database/daos/report_sql.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <variant>

using ReportWindowPlan = DatabaseFixture;

namespace {

// The plan's first table steps (subqueries such as an id list may come
// before them; a lone SELECT's constant row is none) are `expected`.
void expectTableSteps(SqliteConnection& db, const QString& sql, std::initializer_list<const char*> expected) {
    QStringList steps;
    db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {},
             [&](const ResultRow& row) { steps << std::get<QString>(row.value(QStringLiteral("detail")).storage()); });
    QStringList tableSteps;
    for (const QString& step : steps)
        if ((step.startsWith(QLatin1String("SEARCH")) || step.startsWith(QLatin1String("SCAN"))) &&
            step != QLatin1String("SCAN CONSTANT ROW"))
            tableSteps << step;
    QStringList wanted;
    for (const char* step : expected) wanted << QString::fromLatin1(step);
    EXPECT_EQ(tableSteps.mid(0, wanted.size()), wanted) << steps.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

TEST_F(ReportWindowPlan, EveryDateWindowReadStartsFromItsWindow) {
    auto database = open();
    SqliteConnection& db = database->connection();
    const struct {
        const char* what;
        QString sql;
        const char* firstStep;  // the outermost loop of the plan
    } cases[] = {
        {"sale lines of chosen products", ReportSql::productSalesDetail(),
         "SEARCH i USING COVERING INDEX idx_invoices_status_date (status=? AND date>? AND date<?)"},
        {"top-selling products", ReportSql::topSellingProducts(),
         "SEARCH i USING COVERING INDEX idx_invoices_status_date (status=? AND date>? AND date<?)"},
        {"profit", ReportSql::profit(),
         "SEARCH i USING COVERING INDEX idx_invoices_status_date (status=? AND date>? AND date<?)"},
        {"sales totals", ReportSql::salesTotals(),
         "SEARCH invoices USING INDEX idx_invoices_status_date (status=? AND date>? AND date<?)"},
        {"payment methods", ReportSql::paymentMethodTotals(),
         "SEARCH i USING COVERING INDEX idx_invoices_status_date (status=? AND date>? AND date<?)"},
        {"closing differences", ReportSql::closingDifferences(),
         "SEARCH fiscal_closure_details USING INDEX idx_fiscal_closure_details_created_at (created_at>? AND "
         "created_at<?)"},
        {"withdrawals", ReportSql::withdrawals(),
         "SEARCH cash_movements USING INDEX idx_cash_movements_type_created_at (type=? AND created_at>? AND "
         "created_at<?)"},
        {"one employee's movements in one period",
         QStringLiteral("SELECT * FROM employee_movements WHERE \"employee_id\" = ? AND \"period_id\" = ? ORDER BY "
                        "\"transaction_date\" DESC"),
         "SEARCH employee_movements USING INDEX idx_employee_movements_employee_period (employee_id=? AND "
         "period_id=?)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectTableSteps(db, c.sql, {c.firstStep});
    }
}

// The open shifts are read before every sale and by the home page: from the
// few open ones, not from every shift of the history.
TEST_F(ReportWindowPlan, TheOpenShiftReadsStartFromTheOpenShifts) {
    auto database = open();
    SqliteConnection& db = database->connection();
    expectTableSteps(db,
                     QStringLiteral("SELECT EXISTS (SELECT 1 FROM work_shifts s JOIN fiscal_closures c ON c.id = "
                                    "s.fiscal_closure_id WHERE s.status = 'open' AND c.status = 'open')"),
                     {"SEARCH c USING COVERING INDEX idx_unique_open_closure (status=?)",
                      "SEARCH s USING INDEX idx_work_shifts_status (status=?)"});
    expectTableSteps(db,
                     QStringLiteral("SELECT * FROM \"work_shifts\" WHERE fiscal_closure_id = ? AND user_id = ? AND "
                                    "status = ? ORDER BY start_time DESC, id DESC"),
                     {"SEARCH work_shifts USING INDEX idx_work_shifts_status (status=?)"});
}
