#pragma once
// Employees' money movements. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class EmployeeMovementsDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
