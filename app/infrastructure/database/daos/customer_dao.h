#pragma once
// The shop's customers. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class CustomerDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
