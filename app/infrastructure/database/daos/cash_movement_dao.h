#pragma once
// Money added to or withdrawn from the register. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class CashMovementDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
