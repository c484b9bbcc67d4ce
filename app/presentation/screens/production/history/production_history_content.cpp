/*
 * Shows the first few orders of the recent list as cards, and loading, error or empty faces when
 * there are none to show. Changes in the order list or the product catalogue lead to the same
 * rebuild, which drops the old grid and makes a new one from the current state. The state view
 * chooses the face, while the header and the "Ver todas" button are set here to match it. A tap on
 * a card opens that order's detail dialog.
 */
#include "presentation/screens/production/history/production_history_content.h"

#include "core/clock.h"
#include "core/design/app_tone.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/history/production_history_grid.h"
#include "presentation/screens/production/orders/production_detail_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/busy_indicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Starts the dialog without waiting for it. The empty callback means nothing follows when it
// closes.
void openProductionOrder(QWidget* context, const ProductionScreenDeps& deps, const ProductionOrderWithItems& order) {
    QCoro::connect(showProductionDetailDialog(context, deps, order), context, [] {});
}

ProductionHistoryContent::ProductionHistoryContent(const ProductionScreenDeps& deps, int maxCards,
                                                   std::function<void()> onSeeAll, QWidget* parent)
    : QWidget(parent), _deps(deps), _maxCards(maxCards), _onSeeAll(std::move(onSeeAll)) {
    setObjectName(QStringLiteral("productionHistoryContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    _header = new QWidget(this);
    auto* header = new QHBoxLayout(_header);
    header->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("Historial de producciones"), _header);
    title->setObjectName(QStringLiteral("productionHistoryHeader"));
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    header->addWidget(title, 1);
    _seeAll = new QPushButton(QStringLiteral("Ver todas"), _header);
    _seeAll->setObjectName(QStringLiteral("productionHistorySeeAll"));
    _seeAll->setIcon(AppIcons::icon(QStringLiteral("arrow_forward"), look::primary(this)));
    // Right-to-left layout puts the arrow after the text instead of before it.
    _seeAll->setLayoutDirection(Qt::RightToLeft);
    _seeAll->setFlat(true);
    _seeAll->setCursor(Qt::PointingHandCursor);
    _seeAll->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; font-weight: 600; border: none; "
                       "padding: 6px 10px; }")
            .arg(look::primary(this).name()));
    // An empty callback is allowed; the click then does nothing.
    connect(_seeAll, &QPushButton::clicked, this, [this] {
        if (_onSeeAll) _onSeeAll();
    });
    header->addWidget(_seeAll);
    column->addWidget(_header);

    auto* loading = new QWidget(this);
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->addWidget(new BusyIndicator(32, loading), 0, Qt::AlignHCenter);
    // One label says the error and the empty history.
    _message = new QLabel(this);
    _message->setObjectName(QStringLiteral("productionHistoryMessage"));
    _message->setWordWrap(true);
    _message->setTextFormat(Qt::PlainText);
    // The same label serves as error text and as empty face, so its text and tone carry over from
    // one to the other. That is why rebuild sets them again for the face in use.
    _state = new AsyncStateView({.loading = loading, .errorText = _message, .empty = _message, .sizeToShownFace = true},
                                this);
    // Made inside the view, not moved in: a page moved in takes its fonts differently.
    auto* grid = new QWidget(_state);
    _gridHolder = new QVBoxLayout(grid);
    _gridHolder->setContentsMargins(0, 0, 0, 0);
    _state->replaceData(grid);
    column->addWidget(_state);

    // The catalogue matters too, because the cards take their product names from it when they are
    // built.
    connect(&_deps.recentOrders.get(), &NotifierBase::changed, this, &ProductionHistoryContent::rebuild);
    connect(&_deps.products.get(), &NotifierBase::changed, this, &ProductionHistoryContent::rebuild);
    // The signals only tell of later changes, so the state already there has to be drawn once by
    // hand.
    rebuild();
}

// Null before the first orders arrive. After a rebuild that shows no cards, the old hidden grid
// may still be returned until its deferred deletion has run.
ProductionHistoryGrid* ProductionHistoryContent::grid() const { return _grid; }

void ProductionHistoryContent::rebuild() {
    const auto& state = _deps.recentOrders.get().state();
    // Hidden at once, so that old and new cards are never seen together; the deletion itself waits
    // for the event loop. The QPointer then clears itself if no new grid has replaced it.
    if (_grid) {
        _grid->hide();
        _grid->deleteLater();
    }
    const std::vector<ProductionOrderWithItems>* read =
        _state->follow(state, QStringLiteral("Error cargando historial: "));
    if (read) _state->showData(read->empty());
    // The header is shown whenever there is a list, even an empty one, and hidden while there is
    // none.
    _header->setVisible(read != nullptr);
    // Hidden first, so the early returns below leave it hidden; only a non-empty list can bring it
    // back.
    _seeAll->hide();
    // The label may still be muted from an earlier empty history.
    if (_state->face() == AsyncStateView::Face::error) setAppTone(_message, AppTone::error);
    if (!read) return;
    const std::vector<ProductionOrderWithItems>& orders = *read;
    if (orders.empty()) {
        _message->setText(QStringLiteral("Todavía no hay producciones registradas."));
        setAppTone(_message, AppTone::muted);
        return;
    }
    // Strictly more than fit: with a maximum of 6, six orders hide the button, while seven show it
    // above six cards.
    _seeAll->setVisible(int(orders.size()) > _maxCards);
    // Taken from the front of the list. The smaller of the two counts keeps the end iterator
    // inside a list shorter than the maximum.
    const std::vector<ProductionOrderWithItems> shown(orders.begin(),
                                                      orders.begin() + std::min<std::size_t>(orders.size(), _maxCards));
    // The local vector may go away after this call, because each card copies its order. The tap
    // handler captures this widget, which is also the grid's parent.
    auto* grid = new ProductionHistoryGrid(
        shown, production_orders::productNames(_deps.products.get().state()), _deps.clock.get(),
        [this](const ProductionOrderWithItems& order) { openProductionOrder(this, _deps, order); }, this);
    _gridHolder->addWidget(grid);
    _grid = grid;
}

#include "moc_production_history_content.cpp"
