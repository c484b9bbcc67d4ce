#pragma once
// The per-method result rows written at closing.

#include "domain/models/fiscal_closure_detail_model.h"

#include <vector>

class FiscalClosureDetailDao;

class FiscalClosureDetailRepository {
public:
    explicit FiscalClosureDetailRepository(FiscalClosureDetailDao& dao) : _dao(dao) {}

    // All rows or none; each gets its id from the database.
    void insertMultiple(const std::vector<FiscalClosureDetailModel>& details);
    // In ascending row id.
    std::vector<FiscalClosureDetailModel> getByClosureId(qint64 closureId);
    // Each closure's rows in the order of `closureIds`, read in one query.
    std::vector<FiscalClosureDetailModel> getByClosureIds(const std::vector<qint64>& closureIds);

private:
    FiscalClosureDetailDao& _dao;
};
