/*
 * Stores the detail rows of closures and reads them back, for one closure or for a list of them.
 * The list version sends all ids as one JSON parameter and joins on it, so the caller gets the
 * rows grouped in its own order.
 */
#include "infrastructure/database/daos/fiscal_closure_detail_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/id_list_query.h"

void FiscalClosureDetailDao::insertMultipleDetails(const std::vector<FiscalClosureDetailsCompanion>& details) {
    // Returns before the table is touched, so an empty closing needs no transaction.
    if (details.empty()) return;
    database().fiscalClosureDetails().insertAll(details);
}

std::vector<FiscalClosureDetail> FiscalClosureDetailDao::getDetailsByClosureId(qint64 closureId) {
    return database().fiscalClosureDetails().select(QStringLiteral("WHERE closure_id = ? ORDER BY id ASC"),
                                                    {closureId});
}

std::vector<FiscalClosureDetail> FiscalClosureDetailDao::getDetailsByClosureIds(const std::vector<qint64>& closureIds) {
    std::vector<FiscalClosureDetail> rows;
    if (closureIds.empty()) return rows;
    const FiscalClosureDetailsTable details = database().fiscalClosureDetails().createAlias(QStringLiteral("d"));
    // The list's position orders the closures; a repeated id repeats its rows.
    const QString sql = QStringLiteral("SELECT ") + details.selectColumns() +
                        QStringLiteral(
                            " FROM fiscal_closure_details AS d JOIN json_each(?) AS wanted "
                            "ON wanted.value = d.closure_id ORDER BY wanted.key, d.id");
    database().connection().query(sql, {idListParam(closureIds)}, [&](const ResultRow& row) {
        // The alias must be the one given to createAlias, since the columns are looked up under
        // it.
        rows.push_back(details.read(row, QStringLiteral("d")));
    });
    return rows;
}
