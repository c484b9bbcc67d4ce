#pragma once
// The product table (ProductsTable names the stored table): a model over the list given, a view with the header
// "#", "PRODUCTO", "PRECIO", "STOCK", "ACCIONES" (widths 1:4:2:2:2, at least
// 700 wide, scrolling sideways below that), the stock badge and the gated
// edit and delete buttons painted by a delegate: one row, no widgets.

#include "domain/models/product_model.h"
#include "presentation/screens/products/products_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <vector>

class QStackedWidget;
class QTableView;

class ProductTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { idColumn, nameColumn, priceColumn, stockColumn, actionsColumn, columnCount_ };
    static constexpr int kProductRole = Qt::UserRole + 1;

    ProductTableModel(std::function<QString(double)> formatPrice, QObject* parent = nullptr);

    void setProducts(std::vector<ProductModel> products);
    const ProductModel& productAt(int row) const { return _products[std::size_t(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Green above 5, the error colour at exactly 0, amber otherwise.
    enum class Badge { success, error, warning };
    static Badge badgeFor(qint64 stock);

private:
    std::vector<ProductModel> _products;
    std::function<QString(double)> _formatPrice;
};

class ProductsTableView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumWidth = 700;
    static constexpr int kButton = 32;

    ProductsTableView(const ProductsScreenDeps& deps, QWidget* parent = nullptr);

    void setProducts(std::vector<ProductModel> products);
    ProductTableModel* model() const { return _model; }
    QTableView* view() const { return _view; }
    // Where a row's edit and delete buttons are drawn, in view coordinates.
    QRect editRect(int row) const;
    QRect deleteRect(int row) const;
    // The row's buttons, as the delegate runs them on a press.
    void pressEdit(int row);
    void pressDelete(int row);

    bool mayEdit() const;
    bool mayDelete() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _showEditModal(const ProductModel& product);
    QCoro::Task<void> _deleteProduct(ProductModel product);
    void _showProductInUseError(const QString& message);
    void layoutColumns();

    ProductsScreenDeps _deps;
    ProductTableModel* _model;
    QTableView* _view;
    QStackedWidget* _states;
};

class ProductRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ProductRowDelegate(ProductsTableView* table);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    static QRect editIn(const QRect& cell);
    static QRect deleteIn(const QRect& cell);

private:
    ProductsTableView* _table;
};

// The product form map of a stored product, as the form opens it.
QVariantMap productFormMap(const ProductModel& product);
// A product from a saved form map; `id` is the product's, `current` gives
// what the map does not carry.
ProductModel productFromForm(const QVariantMap& map, qint64 id, const ProductModel* current = nullptr);
