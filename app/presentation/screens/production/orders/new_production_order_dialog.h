#pragma once
// Plans a batch: the mass type, the products with their quantities and the
// recommended dough; "Registrar producción" stores the order and prints its
// ticket. Opened with a pending order, it corrects that order instead.

#include "domain/production/production_order_with_items.h"
#include "presentation/screens/production/orders/new_production_order_rules.h"
#include "presentation/screens/production/production_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <optional>

class BusyIndicator;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;
struct ProductionCalibration;

class NewProductionOrderDialog : public SurfacePanel {
    Q_OBJECT
public:
    NewProductionOrderDialog(const ProductionScreenDeps& deps, std::optional<ProductionOrderWithItems> editing,
                             QWidget* parent = nullptr);

    const production_orders::SelectedItems& lines() const { return _lines; }
    const QString& massTypeId() const { return _massTypeId; }
    int highlight() const { return _highlight; }
    bool resultsOpen() const;

    void chooseMassType(const QString& id);
    QCoro::Task<void> selectProduct(qint64 productId);
    QCoro::Task<void> editLine(qint64 productId);
    void removeLine(qint64 productId);
    void openCreateProduct();
    QCoro::Task<void> registerOrder();
    // Escape, "Cancelar" and the barrier: a filled order is dropped only
    // after the user says so.
    QCoro::Task<void> leave();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const ProductionCalibration* calibration() const;
    std::optional<ProductionCalculationResult> calculation() const;
    void rebuild();
    void rebuildMassTypes();
    void rebuildLines();
    void refreshFigures();
    void refreshResults();
    void placeResults();
    void closeResults();
    void applyPrefill();
    void chooseHighlighted();

    ProductionScreenDeps _deps;
    std::optional<ProductionOrderWithItems> _editing;
    QString _massTypeId;
    production_orders::SelectedItems _lines;
    int _highlight = 0;
    int _resultCount = 0;
    bool _prefilling = false;
    bool _registering = false;
    bool _asking = false;

    BusyIndicator* _busy = nullptr;
    QLabel* _notice = nullptr;
    QWidget* _form = nullptr;
    QComboBox* _massType = nullptr;
    QWidget* _details = nullptr;
    QLineEdit* _search = nullptr;
    QVBoxLayout* _lineRows = nullptr;
    QLabel* _recommended = nullptr;
    QPushButton* _register = nullptr;
    QListWidget* _results = nullptr;
};

// Completes when the dialog closes.
QCoro::Task<void> showNewProductionOrderDialog(QWidget* context, ProductionScreenDeps deps,
                                               std::optional<ProductionOrderWithItems> editing = std::nullopt);
