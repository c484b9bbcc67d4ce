// The date-window reads of the reports start from the window, through an
// index, so that a month costs the same in a shop with years of history.

#include "infrastructure/database/daos/report_sql.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

using ReportWindowPlan = DatabaseFixture;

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
        QStringList steps;
        db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + c.sql, {}, [&](const ResultRow& row) {
            steps << std::get<QString>(row.value(QStringLiteral("detail")).storage());
        });
        ASSERT_FALSE(steps.isEmpty());
        // Subqueries (the id list) may come first; the first table step counts.
        const auto first = std::find_if(steps.begin(), steps.end(), [](const QString& step) {
            return step.startsWith(QLatin1String("SEARCH")) || step.startsWith(QLatin1String("SCAN"));
        });
        ASSERT_NE(first, steps.end());
        EXPECT_EQ(first->toStdString(), c.firstStep) << steps.join(QLatin1Char('\n')).toStdString();
    }
}
