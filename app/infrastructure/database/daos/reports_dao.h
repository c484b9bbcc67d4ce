#pragma once
// Read-only report queries. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class ReportsDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
