#pragma once
// The production home at "/produccion": a new order, the recipes, the way to
// the calibration editor and the newest orders. The editor, the recipes and
// the history are pages stacked over the home inside this page; each goes
// when its back arrow asks.

#include "presentation/screens/production/production_screen_deps.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ProductionHistoryContent;
class ProductionOptionsGrid;

class ProductionScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCompactBelowHeight = 800;

    explicit ProductionScreen(ProductionScreenDeps deps, QWidget* parent = nullptr);

    bool isCompact() const { return _compact; }
    // The page on top: the home itself while nothing is stacked.
    QWidget* currentPage() const;
    int stackedPages() const;
    ProductionOptionsGrid* options() const { return _options; }

    void openNewOrder();
    void openRecipes();
    void openCalibration();
    void openHistory();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    template <class Page>
    void push(Page* page);
    void pop(QWidget* page);
    void updateCompact();
    void updateLinkNotice();

    ProductionScreenDeps _deps;
    bool _compact = false;
    QStackedWidget* _stack = nullptr;
    QWidget* _home = nullptr;
    QVBoxLayout* _homeColumn = nullptr;
    QVBoxLayout* _bodyColumn = nullptr;
    QLabel* _title = nullptr;
    QLabel* _linkNotice = nullptr;
    ProductionOptionsGrid* _options = nullptr;
    ProductionHistoryContent* _history = nullptr;
};
