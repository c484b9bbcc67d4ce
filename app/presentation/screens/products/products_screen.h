#pragma once
// The page of "/productos": the catalogue with its search, the product form
// for new and edited products, the guarded delete, and the categories.

#include "presentation/screens/products/products_screen_deps.h"

#include <QWidget>

class AppButton;
class ProductsTableView;
class QLineEdit;

class ProductsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductsScreen(ProductsScreenDeps deps, QWidget* parent = nullptr);

    ProductsTableView* table() const { return _table; }

private:
    void showList();
    void followSession();
    void openNewProduct();
    void openCategories();
    void _showAccessDenied();

    ProductsScreenDeps _deps;
    QString _searchText;
    AppButton* _categories;
    QLineEdit* _search;
    ProductsTableView* _table;
};
