/*
 * Lists, adds, changes and deletes product categories, turning stored rows into plain models for
 * reading and taking change sets for writing.
 */
#include "infrastructure/database/daos/categories_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/update_by_id.h"

std::vector<CategoryModel> CategoriesDao::getAllCategories() const {
    std::vector<CategoryModel> categories;
    // No ORDER BY is given, so callers that need a certain order must sort the result.
    for (const Category& row : database().categories().select())
        categories.push_back({row.id, row.name, row.description});
    return categories;
}

qint64 CategoriesDao::addCategory(const CategoriesCompanion& values) const {
    return database().categories().insert(values);
}

int CategoriesDao::updateCategory(const CategoriesCompanion& values) const {
    // The last argument is the Spanish name of the record.
    return updateById(database().categories(), values, "la categoría");
}

int CategoriesDao::deleteCategory(qint64 id) const {
    return database().categories().deleteWhere(QStringLiteral("id = ?"), {id});
}
