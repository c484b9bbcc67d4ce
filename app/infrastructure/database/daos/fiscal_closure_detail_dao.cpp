#include "infrastructure/database/daos/fiscal_closure_detail_dao.h"

#include "infrastructure/database/app_database.h"

void FiscalClosureDetailDao::insertMultipleDetails(const std::vector<FiscalClosureDetailsCompanion>& details) {
    if (details.empty()) return;
    database().fiscalClosureDetails().insertAll(details);
}

std::vector<FiscalClosureDetail> FiscalClosureDetailDao::getDetailsByClosureId(qint64 closureId) {
    return database().fiscalClosureDetails().select(QStringLiteral("WHERE closure_id = ? ORDER BY id ASC"),
                                                    {closureId});
}
