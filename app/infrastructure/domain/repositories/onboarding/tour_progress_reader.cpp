/*
 * Reads the tour's counts with a single SELECT, so they all describe the same state of the
 * database. tables() names what that SELECT reads, and a watcher uses the two together: one to
 * know when, the other to know what.
 */
#include "infrastructure/domain/repositories/onboarding/tour_progress_reader.h"

#include "infrastructure/database/sqlite/result_row.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "infrastructure/database/sqlite/statement.h"

namespace TourProgressReader {

// Must list each table the SELECT in read() counts; one left out would let its count go stale.
TableSet tables() {
    return {QStringLiteral("products"), QStringLiteral("fiscal_closures"), QStringLiteral("invoices")};
}

TourProgress read(SqliteConnection& connection) {
    TourProgress progress;
    // The placeholders are bound in order of appearance, "open" first and "closed" second. A
    // SELECT of scalar subqueries without FROM yields exactly one row, and COUNT(*) over an empty
    // table is 0, not null.
    connection.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM products) AS products, "
                                    "(SELECT COUNT(*) FROM fiscal_closures WHERE status = ?) AS open_closures, "
                                    "(SELECT COUNT(*) FROM invoices) AS invoices, "
                                    "(SELECT COUNT(*) FROM fiscal_closures WHERE status = ?) AS closed_closures"),
                     {QStringLiteral("open"), QStringLiteral("closed")}, [&](const ResultRow& row) {
                         // Columns are found by alias, but the braces fill TourProgress by
                         // position, so their order must follow its members.
                         const Statement& s = row.statement();
                         progress = {s.intAt(row.indexOf(QStringLiteral("products"))),
                                     s.intAt(row.indexOf(QStringLiteral("open_closures"))),
                                     s.intAt(row.indexOf(QStringLiteral("invoices"))),
                                     s.intAt(row.indexOf(QStringLiteral("closed_closures")))};
                     });
    return progress;
}

}  // namespace TourProgressReader
