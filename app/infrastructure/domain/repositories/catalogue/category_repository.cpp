/*
 * Turns category models into column sets for a DAO that each repository creates and owns itself
 * over the given database.
 */
#include "infrastructure/domain/repositories/catalogue/category_repository.h"

#include "infrastructure/database/daos/categories_dao.h"

CategoryRepository::CategoryRepository(AppDatabase& database) : _dao(std::make_unique<CategoriesDao>(database)) {}

// Defined here because the header only forward-declares CategoriesDao, and the unique_ptr needs
// the complete type to delete it.
CategoryRepository::~CategoryRepository() = default;

std::vector<CategoryModel> CategoryRepository::getAllCategories() { return _dao->getAllCategories(); }

qint64 CategoryRepository::addCategory(const CategoryModel& category) {
    CategoriesCompanion values;
    values.name = category.name;
    values.description = category.description;
    return _dao->addCategory(values);
}

void CategoryRepository::updateCategory(const CategoryModel& category) {
    CategoriesCompanion values;
    // Names the row to change; addCategory leaves the id unset.
    values.id = category.id;
    values.name = category.name;
    values.description = category.description;
    _dao->updateCategory(values);
}

void CategoryRepository::deleteCategory(qint64 id) { _dao->deleteCategory(id); }
