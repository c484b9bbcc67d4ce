#pragma once
// The lines of each sale. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class InvoiceItemDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
