#pragma once
// How many of each sub-product to bake for a product made of several (one
// dough shaped into several pieces); the product's quantity is their sum.

#include "domain/production/sub_product_breakdown.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;

class ProductionSubProductBreakdownDialog : public SurfacePanel {
    Q_OBJECT
public:
    ProductionSubProductBreakdownDialog(bool allowFraction, const QString& productName, const QStringList& names,
                                        const std::optional<SubProductBreakdown>& initialBreakdown,
                                        std::shared_ptr<std::optional<SubProductBreakdown>> answer,
                                        QWidget* parent = nullptr);

    const SubProductBreakdown& values() const { return _values; }
    void step(int index, bool up);
    void confirm();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell {
        QWidget* frame;
        QLabel* value;
    };
    void showValue(int index);
    void placeCells();

    double _step;
    SubProductBreakdown _values;
    std::vector<Cell> _cells;
    QGridLayout* _grid = nullptr;
    int _columns = 0;
    QLabel* _total = nullptr;
    QPushButton* _confirm = nullptr;
    std::shared_ptr<std::optional<SubProductBreakdown>> _answer;
};

// Only the sub-products above 0, in list order (their total above 0), or
// none when cancelled.
QCoro::Task<std::optional<SubProductBreakdown>> showProductionSubProductBreakdownDialog(
    QWidget* context, bool allowFraction, const QString& productName, const QStringList& subProducts,
    std::optional<SubProductBreakdown> initialBreakdown = std::nullopt);
