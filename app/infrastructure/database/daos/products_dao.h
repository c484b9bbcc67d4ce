#pragma once
// Products and categories of the catalogue. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class ProductsDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
