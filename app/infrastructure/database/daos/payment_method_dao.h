#pragma once
// The payment methods. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class PaymentMethodDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
