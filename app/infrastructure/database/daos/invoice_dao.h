#pragma once
// Sales (invoices). Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class InvoiceDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
