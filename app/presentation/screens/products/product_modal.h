#pragma once
// The product form in a side panel: the fields of a new or edited product,
// checked on save, handed to the caller's save action. The panel closes
// only after that action succeeded; a failing save keeps what was typed.
// Saving needs "productos.agregar" (new) or "productos.editar" (edit), or
// the administrator's unlock, whoever opened the form.

#include "presentation/screens/products/product_modal_state.h"
#include "presentation/screens/products/products_screen_deps.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class FormKeyLock;
class QCheckBox;
class QComboBox;
class QLabel;
class ProductTextField;

struct ProductModalArgs {
    // Ids a typed id must not take.
    std::vector<qint64> idsInUse;
    // Throws on failure; the panel then stays open with the error shown.
    std::function<void(const QVariantMap&)> onSave;
    // The edited product's form map, or a new product's first values; none
    // for an empty new product.
    std::optional<QVariantMap> producto;
    // Offered only when editing.
    std::function<void()> onDelete;

    // Starting values without an "id" only prefill a new product.
    bool editing() const {
        if (!producto) return false;
        const QVariant id = producto->value(QStringLiteral("id"));
        return id.isValid() && !id.isNull();
    }
};

// The field column.
class ProductModalFields : public QWidget {
    Q_OBJECT
public:
    ProductModalFields(const ProductsScreenDeps& deps, const ProductModalArgs& args, std::function<void()> save,
                       QWidget* parent = nullptr);

    ProductFormInput input() const;
    void showErrors(const ProductFormErrors& errors);
    // The stock as it opened.
    const QString& openingStock() const { return _openingStock; }
    bool stockShown() const;
    ProductTextField* idField() const { return _id; }
    ProductTextField* stockField() const { return _stock; }

private:
    void fillCategories();
    void followInventory();

    ProductsScreenDeps _deps;
    ProductFormInput _opened;
    QString _openingStock;
    ProductTextField* _id;
    QCheckBox* _automatic;
    ProductTextField* _name;
    ProductTextField* _description;
    ProductTextField* _barcode;
    QComboBox* _category;
    ProductTextField* _price;
    ProductTextField* _cost;
    ProductTextField* _stock;
    QCheckBox* _favorite;
    QCheckBox* _active;
    std::optional<qint64> _categoryId;
};

// The panel.
class ProductModalContainer : public QWidget {
    Q_OBJECT
public:
    ProductModalContainer(const ProductsScreenDeps& deps, ProductModalArgs args, QWidget* parent = nullptr);

    bool saving() const { return _saving; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _saveProduct();
    void deleteProduct();

    ProductsScreenDeps _deps;
    ProductModalArgs _args;
    ProductModalFields* _fields;
    FormKeyLock* _lock;
    bool _saving = false;
};

// Opens the panel over the window of `context` and returns at once.
void showProductModal(QWidget* context, const ProductsScreenDeps& deps, ProductModalArgs args);
