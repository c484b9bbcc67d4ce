#pragma once
// The categories panel (list with gated edit and delete, and the add
// button) and the category form, each in a side panel. Failures of a write
// are caught, logged and shown; nothing is reported as done before it is.

#include "presentation/screens/products/products_screen_deps.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;
class ProductTextField;

// Throws on failure.
using CategoryAction = std::function<void(const QVariantMap& category)>;

class CategoriesList : public QWidget {
    Q_OBJECT
public:
    CategoriesList(const ProductsScreenDeps& deps, CategoryAction onAdd, QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* card(qint64 id, const QString& name, const std::optional<QString>& description);
    void editCategory(qint64 id, const QString& name, const std::optional<QString>& description);
    void deleteCategory(qint64 id, bool fromForm);

    ProductsScreenDeps _deps;
    CategoryAction _onAdd;
    QVBoxLayout* _cards;
};

class CategoryForm : public QWidget {
    Q_OBJECT
public:
    CategoryForm(CategoryAction onSave, std::optional<QVariantMap> category, std::function<void()> onDelete,
                 QWidget* parent = nullptr);

    void saveCategory();

private:
    CategoryAction _onSave;
    std::function<void()> _onDelete;
    ProductTextField* _name;
    ProductTextField* _description;
};

// "Error al guardar la categoría: " and the like, logged and on the toast.
void reportCategoryFailure(const QWidget* context, const QString& prefix, const std::exception& failure);

void showCategoryModal(QWidget* context, const ProductsScreenDeps& deps, CategoryAction onAdd);
void showCategoryForm(QWidget* context, CategoryAction onSave, std::optional<QVariantMap> category = std::nullopt,
                      std::function<void()> onDelete = {});
