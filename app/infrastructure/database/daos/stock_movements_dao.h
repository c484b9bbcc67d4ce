#pragma once
// The stock ledger. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class StockMovementsDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
