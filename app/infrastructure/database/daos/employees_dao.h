#pragma once
// Employees. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class EmployeesDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
