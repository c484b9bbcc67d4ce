#pragma once
// One stored order: what was ordered and computed and, once reviewed, what
// came out. From here the ticket is printed again, a pending order is
// corrected or reviewed; a review with dough left over or short leads on to
// the calibration adjustment.

#include "domain/production/production_order_with_items.h"
#include "presentation/screens/production/production_screen_deps.h"
#include "presentation/widgets/common/surface_panel.h"

#include <qcoro/qcorotask.h>

class ProductionDetailDialog : public SurfacePanel {
    Q_OBJECT
public:
    ProductionDetailDialog(const ProductionScreenDeps& deps, ProductionOrderWithItems order, QWidget* parent = nullptr);

    QCoro::Task<void> reprint();
    QCoro::Task<void> reviewResult();
    void edit();

private:
    ProductionScreenDeps _deps;
    ProductionOrderWithItems _order;
};

// Completes when the dialog closes.
QCoro::Task<void> showProductionDetailDialog(QWidget* context, ProductionScreenDeps deps,
                                             ProductionOrderWithItems order);
