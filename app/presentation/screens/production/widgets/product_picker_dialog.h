#pragma once
// Picks one product of the catalogue, creating it first when it is not
// there: a search by name or id over the live catalogue.

#include "domain/models/product_model.h"
#include "presentation/screens/production/production_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QSet>
#include <memory>
#include <optional>

class QLineEdit;
class QListWidget;

class ProductPickerDialog : public SurfacePanel {
    Q_OBJECT
public:
    ProductPickerDialog(const ProductionScreenDeps& deps, QSet<qint64> excludeIds,
                        std::shared_ptr<std::optional<ProductModel>> answer, QWidget* parent = nullptr);

    QLineEdit* search() const { return _search; }
    QListWidget* list() const { return _list; }
    // Opens the product form for the typed name; the picker closes with the
    // stored product.
    void createProduct();

private:
    void rebuild();
    void choose(const ProductModel& product);

    ProductionScreenDeps _deps;
    QSet<qint64> _excludeIds;
    std::shared_ptr<std::optional<ProductModel>> _answer;
    QLineEdit* _search = nullptr;
    QListWidget* _list = nullptr;
};

// The chosen or newly created product; none when closed.
QCoro::Task<std::optional<ProductModel>> showProductPickerDialog(QWidget* context, ProductionScreenDeps deps,
                                                                 QSet<qint64> excludeIds = {});
