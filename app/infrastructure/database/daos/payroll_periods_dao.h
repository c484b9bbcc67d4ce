#pragma once
// Payroll periods. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class PayrollPeriodsDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
