/*
 * Fills a whole page with the cards of the recent orders, in a vertical scroll area under a bar
 * with a back button. The constructor sets up the page once; the order list and the catalogue then
 * trigger the same rebuild, which replaces the grid or shows a message in its place. Unlike the
 * history block with a maximum, this page puts no limit on the number of cards. Going back is only
 * signalled, and whoever owns the screen acts on it.
 */
#include "presentation/screens/production/history/production_history_screen.h"

#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/history/production_history_content.h"
#include "presentation/screens/production/history/production_history_grid.h"
#include "presentation/screens/production/widgets/production_message_page.h"
#include "presentation/screens/production/widgets/production_page_bar.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ProductionHistoryScreen::ProductionHistoryScreen(const ProductionScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("productionHistoryScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(14);
    column->addLayout(productionPageBar(this, QStringLiteral("Historial de producciones"),
                                        QStringLiteral("productionHistoryBack"), [this] { emit closeRequested(); })
                          .row);

    const ProductionMessagePage page = productionMessagePage(this, QStringLiteral("productionHistoryScreenMessage"));
    _pages = page.view;
    _loading = page.spinner;
    _message = page.message;

    // Made inside the view, not moved in: a page moved in takes its fonts differently.
    auto* scroll = new QScrollArea(_pages);
    scroll->setObjectName(QStringLiteral("productionHistoryScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 8, 0);
    _gridHolder = new QVBoxLayout;
    bodyColumn->addLayout(_gridHolder);
    // Takes the spare height, so a few cards stay at the top instead of spreading down the page.
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    _pages->replaceData(scroll);
    column->addWidget(_pages, 1);

    connect(&_deps.recentOrders.get(), &NotifierBase::changed, this, &ProductionHistoryScreen::rebuild);
    connect(&_deps.products.get(), &NotifierBase::changed, this, &ProductionHistoryScreen::rebuild);
    // Draws the state that is already there, since the connections above only react to later
    // changes.
    rebuild();
}

ProductionHistoryGrid* ProductionHistoryScreen::grid() const { return _grid; }

void ProductionHistoryScreen::rebuild() {
    // The old grid is hidden right away and deleted later by the event loop, so it is out of sight
    // before a message or a new grid appears.
    if (_grid) {
        _grid->hide();
        _grid->deleteLater();
    }
    const std::vector<ProductionOrderWithItems>* orders =
        _pages->follow(_deps.recentOrders.get().state(), QStringLiteral("Error cargando historial: "));
    // Must come before the message check below, which relies on the view already being on the
    // right face.
    if (orders) _pages->showData(orders->empty());
    // This return also guards the dereference below: it has to be taken whenever there is no order
    // list.
    if (showProductionMessage({_pages, _loading, _message}, QStringLiteral("Todavía no hay producciones registradas.")))
        return;
    // Created without a parent; adding it to the holder layout puts it under the scrolled body.
    auto* grid = new ProductionHistoryGrid(
        *orders, production_orders::productNames(_deps.products.get().state()), _deps.clock.get(),
        [this](const ProductionOrderWithItems& order) { openProductionOrder(this, _deps, order); });
    _gridHolder->addWidget(grid);
    _grid = grid;
}

#include "moc_production_history_screen.cpp"
