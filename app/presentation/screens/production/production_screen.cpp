/*
 * Builds the production home as the bottom page of a stacked widget and lays the recipes,
 * calibration and history pages over it. An option or button calls an open method, which pushes a
 * new page; that page's closeRequested signal leads to pop, which uncovers the one below and
 * deletes the closed one. Two parts of the home change after construction: the link notice follows
 * the active calibration, and margins, spacing and title size follow the window's height. A new
 * order opens as a dialog and never enters the stack.
 */
#include "presentation/screens/production/production_screen.h"

#include "config/router/app_router.h"
#include "core/design/app_tone.h"
#include "presentation/app_root.h"
#include "presentation/providers/production/production_providers.h"
#include "presentation/screens/production/calibration/calibration_screen.h"
#include "presentation/screens/production/history/production_history_content.h"
#include "presentation/screens/production/history/production_history_screen.h"
#include "presentation/screens/production/orders/new_production_order_dialog.h"
#include "presentation/screens/production/recipes/recipe_screen.h"
#include "presentation/screens/production/widgets/production_options_grid.h"
#include "presentation/screens/production/widgets/production_page_bar.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The second accent of the home, beside the theme's primary colour.
const QColor kRecipesAccent(0x7B, 0x5E, 0xA7);
}  // namespace

ProductionScreen::ProductionScreen(ProductionScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("ProductionScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(this);
    root->addWidget(_stack);

    _home = new QWidget(_stack);
    _home->setObjectName(QStringLiteral("productionHome"));
    _homeColumn = new QVBoxLayout(_home);
    _homeColumn->setContentsMargins(24, 16, 24, 16);
    _homeColumn->setSpacing(16);
    // The AppRoot is looked up at the click, when the page has its place in the window; outside an
    // AppRoot the back arrow does nothing.
    const ProductionPageBar bar =
        productionPageBar(_home, QStringLiteral("Producción"), QStringLiteral("productionBack"), [this] {
            if (AppRoot* root = AppRoot::of(this)) root->router().go(QStringLiteral("/inicio"));
        });
    _title = bar.title;
    _title->setObjectName(QStringLiteral("productionTitle"));
    auto* calibrations = new QPushButton(AppIcons::icon(QStringLiteral("tune"), look::primary(this)),
                                         QStringLiteral("Calibraciones"), _home);
    calibrations->setObjectName(QStringLiteral("productionCalibrations"));
    calibrations->setCursor(Qt::PointingHandCursor);
    calibrations->setMinimumHeight(40);
    calibrations->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; border-radius: 10px; "
                       "padding: 0 16px; "
                       "font-weight: 600; } QPushButton:hover { background: %3; }")
            .arg(look::primary(this).name(), look::withOpacity(look::primary(this), 0.45).name(QColor::HexArgb),
                 look::withOpacity(look::primary(this), 0.08).name(QColor::HexArgb)));
    connect(calibrations, &QPushButton::clicked, this, &ProductionScreen::openCalibration);
    bar.row->addWidget(calibrations);
    _homeColumn->addLayout(bar.row);

    auto* scroll = new QScrollArea(_home);
    scroll->setObjectName(QStringLiteral("productionHomeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent: the scroll area becomes its owner at setWidget, once the column is
    // filled.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("productionHomeBody"));
    _bodyColumn = new QVBoxLayout(body);
    _bodyColumn->setContentsMargins(0, 0, 8, 0);
    _bodyColumn->setSpacing(20);
    std::vector<ProductionOption> options{
        {QStringLiteral("Nueva producción"), QStringLiteral("Calcular la masa a partir de un pedido de productos."),
         QStringLiteral("add"), look::primary(this), [this] { openNewOrder(); },
         QStringLiteral("productionOptionNewOrder")},
        {QStringLiteral("Recetas"), QStringLiteral("Ver, crear e imprimir recetas de masas y productos."),
         QStringLiteral("menu_book"), kRecipesAccent, [this] { openRecipes(); },
         QStringLiteral("productionOptionRecipes")},
    };
    // A new installation's calibration has its mass types but no product in
    // them (it was seeded before the catalogue): say what to do before the
    // first order, and where.
    _linkNotice = new QLabel(QStringLiteral("Antes de la primera producción, enlazá los productos con su tipo de masa: "
                                            "Calibraciones → \"Editar\" en cada tipo de masa → \"Agregar\"."),
                             body);
    _linkNotice->setObjectName(QStringLiteral("productionLinkNotice"));
    _linkNotice->setWordWrap(true);
    _linkNotice->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 12px; "
                       "font-weight: 600; }")
            .arg(look::withOpacity(look::warning(this), 0.14).name(QColor::HexArgb), look::onSurface(this).name()));
    _bodyColumn->addWidget(_linkNotice);
    connect(&_deps.activeCalibration.get(), &NotifierBase::changed, this, &ProductionScreen::updateLinkNotice);
    // The signal reports later changes only, so the state at opening has to be read once by hand.
    updateLinkNotice();
    _options = new ProductionOptionsGrid(std::move(options), body);
    _bodyColumn->addWidget(_options);
    auto* divider = new QFrame(body);
    divider->setFrameShape(QFrame::HLine);
    setAppTone(divider, AppTone::border);
    _bodyColumn->addWidget(divider);
    _history = new ProductionHistoryContent(
        _deps, 4, [this] { openHistory(); }, body);
    _bodyColumn->addWidget(_history);
    // Takes the spare height, so that the widgets above stay together at the top on a tall window.
    _bodyColumn->addStretch(1);
    scroll->setWidget(body);
    _homeColumn->addWidget(scroll, 1);
    _stack->addWidget(_home);
    // Has to come last: it writes to the title, both columns and the options grid, and would meet
    // null pointers any earlier.
    updateCompact();
}

QWidget* ProductionScreen::currentPage() const { return _stack->currentWidget(); }

// The home is added first and is never popped, so it is the one page not counted.
int ProductionScreen::stackedPages() const { return _stack->count() - 1; }

// A template because QWidget has no closeRequested: the connection needs the concrete page type,
// and a type without that signal does not compile. The page is made current as soon as it is
// added, since adding alone does not switch a stack that already shows one.
template <class Page>
void ProductionScreen::push(Page* page) {
    _stack->addWidget(page);
    _stack->setCurrentWidget(page);
    connect(page, &Page::closeRequested, this, [this, page] { pop(page); });
}

void ProductionScreen::pop(QWidget* page) {
    // A page may ask to close twice before its deferred deletion runs; the second request finds it
    // gone from the stack and stops here.
    if (_stack->indexOf(page) < 0) return;
    _stack->removeWidget(page);
    // Shows the topmost remaining page. With home, history and recipes stacked, closing the
    // recipes leaves a count of 2 and shows index 1, the history.
    _stack->setCurrentIndex(_stack->count() - 1);
    // removeWidget leaves the page a child of the stack, so it is hidden and destroyed separately.
    // The deletion waits for the event loop because the page is still emitting the signal that led
    // here.
    page->hide();
    page->deleteLater();
}

void ProductionScreen::openNewOrder() {
    // The call returns while the dialog is still open. The empty continuation is tied to this
    // screen, so nothing is called on it if it is destroyed first.
    QCoro::connect(showNewProductionOrderDialog(this, _deps), this, [] {});
}

// Every opening builds a fresh page, as pop deletes the one closed before.
void ProductionScreen::openRecipes() { push(new RecipeScreen(_deps, _stack)); }

void ProductionScreen::openCalibration() { push(new CalibrationScreen(_deps, _stack)); }

void ProductionScreen::openHistory() { push(new ProductionHistoryScreen(_deps, _stack)); }

// Shows the notice only when there are mass types and none has a product; a single linked product
// in one of them hides it. The check for an empty list is needed because all_of is true for an
// empty range, and a null calibration hides the notice too.
void ProductionScreen::updateLinkNotice() {
    const ProductionCalibration* active = _deps.activeCalibration->calibration();
    const bool unlinked =
        active && !active->massTypes.empty() &&
        std::all_of(active->massTypes.begin(), active->massTypes.end(),
                    [](const ProductionMassTypeCalibration& massType) { return massType.products.empty(); });
    _linkNotice->setVisible(unlinked);
}

void ProductionScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateCompact();
}

// During construction the page may not be inside its final window yet, so the height is measured
// again when it is shown.
void ProductionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateCompact();
}

// Measures the whole window and not this page: 799 is compact, 800 is not.
void ProductionScreen::updateCompact() {
    const bool compact = window()->height() < kCompactBelowHeight;
    // _compact starts as false, which already matches a tall window, so the "styled" property
    // forces the first pass through. Later calls in the same mode return here, which spares a new
    // style sheet and layout on each resize step.
    if (compact == _compact && _title->property("styled").toBool()) return;
    _compact = compact;
    _title->setProperty("styled", true);
    _title->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 700;").arg(compact ? 24 : 28));
    _homeColumn->setContentsMargins(compact ? 16 : 24, compact ? 10 : 16, compact ? 16 : 24, compact ? 10 : 16);
    _homeColumn->setSpacing(compact ? 10 : 16);
    _bodyColumn->setSpacing(compact ? 12 : 20);
    _options->setAspectRatio(compact ? 2.4 : 2.0);
}

#include "moc_production_screen.cpp"
