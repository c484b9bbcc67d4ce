#pragma once

#include "domain/models/category_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/inventory/categories_row.h"

#include <vector>

class CategoriesDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    std::vector<CategoryModel> getAllCategories() const;
    qint64 addCategory(const CategoriesCompanion& values) const;
    // Rows changed: 0 when no category has the change set's id.
    int updateCategory(const CategoriesCompanion& values) const;
    // Products keep their category id; their category name is gone from then on.
    int deleteCategory(qint64 id) const;
};
