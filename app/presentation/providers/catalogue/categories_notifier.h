#pragma once
// The product categories in stored order, later additions last. Each write
// is published only after the store took it; failures reach the caller.

#include "core/state/state_notifier.h"
#include "domain/models/category_model.h"

#include <vector>

class CategoryRepository;

class CategoriesNotifier final : public StateNotifier<std::vector<CategoryModel>> {
public:
    explicit CategoriesNotifier(CategoryRepository& repository);

    void loadCategories();
    // The category's id is ignored: the store chooses it.
    void addCategory(const CategoryModel& category);
    void editCategory(const CategoryModel& category);
    // Products that use it keep its id.
    void deleteCategory(qint64 id);

private:
    CategoryRepository& _repository;
};
