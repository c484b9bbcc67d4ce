#pragma once
// Every recently loaded order (the 20 newest) as cards; a card opens the
// order's detail. A page stacked over the production home.

#include "presentation/screens/production/production_screen_deps.h"

#include <QPointer>
#include <QWidget>

class AsyncStateView;
class BusyIndicator;
class QLabel;
class QVBoxLayout;
class ProductionHistoryGrid;

class ProductionHistoryScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProductionHistoryScreen(const ProductionScreenDeps& deps, QWidget* parent = nullptr);

    ProductionHistoryGrid* grid() const;

signals:
    // The back arrow: the opener takes the page away.
    void closeRequested();

private:
    void rebuild();

    ProductionScreenDeps _deps;
    AsyncStateView* _pages = nullptr;
    BusyIndicator* _loading = nullptr;
    QLabel* _message = nullptr;
    QVBoxLayout* _gridHolder = nullptr;
    QPointer<ProductionHistoryGrid> _grid;
};
