#include "presentation/providers/onboarding/tour_progress_notifier.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/sqlite/result_row.h"
#include "infrastructure/database/sqlite/statement.h"

TourProgressNotifier::TourProgressNotifier(AppDatabase& database) : StateNotifier(AsyncValue<TourProgress>::loading()) {
    SqliteConnection& connection = database.connection();
    _query = std::make_unique<WatchedQuery<TourProgress>>(
        connection.bus(),
        TableSet{QStringLiteral("products"), QStringLiteral("fiscal_closures"), QStringLiteral("invoices")},
        [&connection] { return read(connection); });
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _publishResult(); });
    _publishResult();
}

TourProgress TourProgressNotifier::read(SqliteConnection& connection) {
    TourProgress progress;
    connection.query(QStringLiteral("SELECT (SELECT COUNT(*) FROM products) AS products, "
                                    "(SELECT COUNT(*) FROM fiscal_closures WHERE status = ?) AS open_closures, "
                                    "(SELECT COUNT(*) FROM invoices) AS invoices, "
                                    "(SELECT COUNT(*) FROM fiscal_closures WHERE status = ?) AS closed_closures"),
                     {QStringLiteral("open"), QStringLiteral("closed")}, [&](const ResultRow& row) {
                         const Statement& s = row.statement();
                         progress = {s.intAt(row.indexOf(QStringLiteral("products"))),
                                     s.intAt(row.indexOf(QStringLiteral("open_closures"))),
                                     s.intAt(row.indexOf(QStringLiteral("invoices"))),
                                     s.intAt(row.indexOf(QStringLiteral("closed_closures")))};
                     });
    return progress;
}

void TourProgressNotifier::_publishResult() {
    if (_query->error())
        publish(AsyncValue<TourProgress>::error(
            _query->errorMessage(QStringLiteral("No se pudo leer el avance del tutorial."))));
    else if (_query->value())
        publish(AsyncValue<TourProgress>::data(*_query->value()));
}
