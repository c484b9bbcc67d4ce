/*
 * Keeps the category list in step with the repository without reading it again after each change.
 * A load publishes what the repository returns; a change goes to the repository first, then to a
 * copy of the current list, which is published whole. An exception from the repository therefore
 * leaves the published list untouched.
 */
#include "presentation/providers/catalogue/categories_notifier.h"

#include "infrastructure/domain/repositories/catalogue/category_repository.h"

#include <algorithm>

CategoriesNotifier::CategoriesNotifier(CategoryRepository& repository) : _repository(repository) {}

void CategoriesNotifier::loadCategories() { publish(_repository.getAllCategories()); }

void CategoriesNotifier::addCategory(const CategoryModel& category) {
    const qint64 id = _repository.addCategory(category);
    std::vector<CategoryModel> next = state();
    next.push_back({id, category.name, category.description});
    publish(std::move(next));
}

void CategoriesNotifier::editCategory(const CategoryModel& category) {
    _repository.updateCategory(category);
    std::vector<CategoryModel> next = state();
    // An id that is not in the list changes no entry; the list is published all the same.
    for (CategoryModel& entry : next)
        if (entry.id == category.id) entry = category;
    publish(std::move(next));
}

void CategoriesNotifier::deleteCategory(qint64 id) {
    _repository.deleteCategory(id);
    std::vector<CategoryModel> next = state();
    std::erase_if(next, [id](const CategoryModel& entry) { return entry.id == id; });
    publish(std::move(next));
}
