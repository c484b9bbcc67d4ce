/*
 * Declares the order card and the grid that creates and owns the cards. The caller supplies the
 * orders, the product names, a clock and one tap handler, which the grid shares out among its
 * cards. Neither class has a way to replace its orders, so new data means a new grid.
 */
#pragma once
// Orders as cards in a grid of cells at most 420 wide and 230 tall; each card
// opens its order. The page around the grid scrolls.

#include "domain/production/production_order_with_items.h"
#include "presentation/screens/production/orders/production_review_rules.h"
#include "presentation/widgets/common/surface_panel.h"

#include <functional>
#include <vector>

class Clock;

using OrderTapped = std::function<void(const ProductionOrderWithItems&)>;

class ProductionHistoryCard : public SurfacePanel {
    Q_OBJECT
public:
    // Used for the card's fixed height and for the grid's cell height, so changing it here moves
    // both together.
    static constexpr int kHeight = 230;

    ProductionHistoryCard(const ProductionOrderWithItems& order, bool even,
                          const production_orders::ProductNames& names, const Clock& clock, OrderTapped onTap,
                          QWidget* parent = nullptr);

    bool isEven() const { return _even; }
    const ProductionOrderWithItems& order() const { return _order; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A copy and not a reference, so the card can still hand over its order on a tap after the
    // caller's list is gone.
    ProductionOrderWithItems _order;
    bool _even;
    OrderTapped _onTap;
};

class ProductionHistoryGrid : public QWidget {
    Q_OBJECT
public:
    ProductionHistoryGrid(const std::vector<ProductionOrderWithItems>& orders,
                          const production_orders::ProductNames& names, const Clock& clock, OrderTapped onTap,
                          QWidget* parent = nullptr);

    QList<ProductionHistoryCard*> cards() const;
};
