#include "presentation/providers/catalogue/categories_notifier.h"

#include "infrastructure/database/daos/categories_dao.h"

#include <algorithm>

CategoriesNotifier::CategoriesNotifier(CategoriesDao& dao) : _dao(dao) {}

void CategoriesNotifier::loadCategories() { publish(_dao.getAllCategories()); }

void CategoriesNotifier::addCategory(const CategoryModel& category) {
    CategoriesCompanion values;
    values.name = category.name;
    values.description = category.description;
    const qint64 id = _dao.addCategory(values);
    std::vector<CategoryModel> next = state();
    next.push_back({id, category.name, category.description});
    publish(std::move(next));
}

void CategoriesNotifier::editCategory(const CategoryModel& category) {
    CategoriesCompanion values;
    values.id = category.id;
    values.name = category.name;
    values.description = category.description;
    _dao.updateCategory(values);
    std::vector<CategoryModel> next = state();
    for (CategoryModel& entry : next)
        if (entry.id == category.id) entry = category;
    publish(std::move(next));
}

void CategoriesNotifier::deleteCategory(qint64 id) {
    _dao.deleteCategory(id);
    std::vector<CategoryModel> next = state();
    std::erase_if(next, [id](const CategoryModel& entry) { return entry.id == id; });
    publish(std::move(next));
}
