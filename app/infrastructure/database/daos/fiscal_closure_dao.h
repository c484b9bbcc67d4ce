#pragma once
// Fiscal closures and their per-method results. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class FiscalClosureDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
