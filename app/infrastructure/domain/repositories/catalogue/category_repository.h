#pragma once
// The product categories in stored order; errors of the store reach the
// caller.

#include "domain/models/category_model.h"

#include <memory>
#include <vector>

class AppDatabase;
class CategoriesDao;

class CategoryRepository {
public:
    explicit CategoryRepository(AppDatabase& database);
    ~CategoryRepository();

    std::vector<CategoryModel> getAllCategories();
    // The category's id is ignored: the store chooses it. Returns the new id.
    qint64 addCategory(const CategoryModel& category);
    void updateCategory(const CategoryModel& category);
    // Products that use it keep its id.
    void deleteCategory(qint64 id);

private:
    std::unique_ptr<CategoriesDao> _dao;
};
