#pragma once
// The home's block of the newest orders: the header with "Ver todas" when
// there are more than fit, and their cards. It follows the order list and
// the catalogue.

#include "domain/production/production_order_with_items.h"
#include "presentation/screens/production/production_screen_deps.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class AsyncStateView;
class QLabel;
class QPushButton;
class QVBoxLayout;
class ProductionHistoryGrid;

class ProductionHistoryContent : public QWidget {
    Q_OBJECT
public:
    ProductionHistoryContent(const ProductionScreenDeps& deps, int maxCards, std::function<void()> onSeeAll,
                             QWidget* parent = nullptr);

    ProductionHistoryGrid* grid() const;

private:
    void rebuild();

    ProductionScreenDeps _deps;
    int _maxCards;
    std::function<void()> _onSeeAll;
    AsyncStateView* _state = nullptr;
    QWidget* _header = nullptr;
    QPushButton* _seeAll = nullptr;
    QLabel* _message = nullptr;
    QVBoxLayout* _gridHolder = nullptr;
    QPointer<ProductionHistoryGrid> _grid;
};

// Opens the order's detail over the window of `context`.
void openProductionOrder(QWidget* context, const ProductionScreenDeps& deps, const ProductionOrderWithItems& order);
