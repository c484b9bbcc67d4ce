#pragma once
// Recipes. Its operations come with the features that use them.

#include "infrastructure/database/daos/dao_base.h"

class RecipesDao : public DaoBase {
public:
    using DaoBase::DaoBase;
};
