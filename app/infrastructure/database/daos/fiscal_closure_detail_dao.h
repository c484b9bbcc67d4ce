#pragma once
// The per-payment-method results of a closing.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/closing/fiscal_closure_details_row.h"

#include <vector>

class FiscalClosureDetailDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // All rows or none: one transaction. An empty list stores nothing.
    void insertMultipleDetails(const std::vector<FiscalClosureDetailsCompanion>& details);
    // In insertion order.
    std::vector<FiscalClosureDetail> getDetailsByClosureId(qint64 closureId);
    // The rows of each closure in the order of `closureIds`, each closure's
    // in insertion order, in one statement whatever the number of ids.
    std::vector<FiscalClosureDetail> getDetailsByClosureIds(const std::vector<qint64>& closureIds);
};
