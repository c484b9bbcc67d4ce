#pragma once
// The per-payment-method results of a closing.

#include "infrastructure/database/tables/closing/fiscal_closure_details_table.h"

#include <vector>

class AppDatabase;

class FiscalClosureDetailDao {
public:
    explicit FiscalClosureDetailDao(AppDatabase& db) : _db(db) {}

    // All rows or none: one transaction. An empty list stores nothing.
    void insertMultipleDetails(const std::vector<FiscalClosureDetailsCompanion>& details);
    // In insertion order.
    std::vector<FiscalClosureDetail> getDetailsByClosureId(qint64 closureId);

private:
    AppDatabase& _db;
};
