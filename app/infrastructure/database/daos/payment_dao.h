#pragma once
// Payments of sales. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class PaymentDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
