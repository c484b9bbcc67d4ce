#pragma once
// The page of "/productos": the catalogue with its search, the product form
// for new and edited products, the guarded delete, and the categories.

#include <QWidget>

class AppContext;
class AppButton;
class ProductsTableView;
class QLineEdit;

class ProductsScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductsScreen(AppContext& providers, QWidget* parent = nullptr);

    ProductsTableView* table() const { return _table; }

private:
    void showList();
    void followSession();
    void openNewProduct();
    void openCategories();
    void _showAccessDenied();

    AppContext& _providers;
    QString _searchText;
    AppButton* _categories;
    QLineEdit* _search;
    ProductsTableView* _table;
};
