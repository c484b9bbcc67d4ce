#pragma once
// Work shifts and their counts. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class WorkShiftsDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
