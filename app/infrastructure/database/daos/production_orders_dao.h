#pragma once
// Production orders and their lines. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class ProductionOrdersDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
