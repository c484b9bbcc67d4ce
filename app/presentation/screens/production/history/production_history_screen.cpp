#include "presentation/screens/production/history/production_history_screen.h"

#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/history/production_history_content.h"
#include "presentation/screens/production/history/production_history_grid.h"
#include "presentation/screens/production/widgets/production_page_bar.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
enum Page { messagePage, gridPage };
}

ProductionHistoryScreen::ProductionHistoryScreen(const ProductionScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("productionHistoryScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(14);
    column->addLayout(productionPageBar(this, QStringLiteral("Historial de producciones"),
                                        QStringLiteral("productionHistoryBack"), [this] { emit closeRequested(); })
                          .row);

    _pages = new QStackedWidget(this);
    auto* messageHolder = new QWidget(_pages);
    auto* messageColumn = new QVBoxLayout(messageHolder);
    _loading = new BusyIndicator(36, messageHolder);
    _message = new QLabel(messageHolder);
    _message->setObjectName(QStringLiteral("productionHistoryScreenMessage"));
    _message->setAlignment(Qt::AlignCenter);
    _message->setWordWrap(true);
    _message->setTextFormat(Qt::PlainText);
    messageColumn->addStretch(1);
    messageColumn->addWidget(_loading, 0, Qt::AlignCenter);
    messageColumn->addWidget(_message);
    messageColumn->addStretch(1);
    _pages->insertWidget(messagePage, messageHolder);

    auto* scroll = new QScrollArea(_pages);
    scroll->setObjectName(QStringLiteral("productionHistoryScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 8, 0);
    _gridHolder = new QVBoxLayout;
    bodyColumn->addLayout(_gridHolder);
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    _pages->insertWidget(gridPage, scroll);
    column->addWidget(_pages, 1);

    connect(&_deps.recentOrders.get(), &NotifierBase::changed, this, &ProductionHistoryScreen::rebuild);
    connect(&_deps.products.get(), &NotifierBase::changed, this, &ProductionHistoryScreen::rebuild);
    rebuild();
}

ProductionHistoryGrid* ProductionHistoryScreen::grid() const { return _grid; }

void ProductionHistoryScreen::rebuild() {
    const auto& state = _deps.recentOrders.get().state();
    if (_grid) {
        _grid->hide();
        _grid->deleteLater();
    }
    _loading->setVisible(state.isLoading());
    const bool shown = state.isData() && !state.value()->empty();
    _pages->setCurrentIndex(shown ? gridPage : messagePage);
    if (state.isLoading()) {
        _message->clear();
        return;
    }
    if (state.isError()) {
        _message->setText(QStringLiteral("Error cargando historial: ") + state.error());
        setAppTone(_message, AppTone::error);
        _message->setStyleSheet({});
        return;
    }
    if (!shown) {
        _message->setText(QStringLiteral("Todavía no hay producciones registradas."));
        setAppTone(_message, AppTone::muted);
        _message->setStyleSheet(QStringLiteral("font-size: 15px;"));
        return;
    }
    auto* grid = new ProductionHistoryGrid(
        *state.value(), production_orders::productNames(_deps.products.get().state()), _deps.clock.get(),
        [this](const ProductionOrderWithItems& order) { openProductionOrder(this, _deps, order); });
    _gridHolder->addWidget(grid);
    _grid = grid;
}

#include "moc_production_history_screen.cpp"
