/*
 * Shows one report panel at a time and lets the user change it from either of two lists, one at
 * the side and one in a drawer. Both lists report to select(), which either hands the choice to
 * the router or stores the id, marks it in both lists and has showPanel() replace the panel.
 * _selectedReportId is the one record of the choice, and the lists are kept in step with it.
 * Separately, each resize runs applyWidth(), which picks the header page, shows or hides the side
 * list and keeps an open drawer at full size.
 */
#include "presentation/screens/reports/reports_hub_screen.h"

#include "config/navigation/navigation_pages.h"
#include "config/router/app_router.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/app_root.h"
#include "presentation/screens/reports/panels/inventory_stock_panel.h"
#include "presentation/screens/reports/panels/kardex_panel.h"
#include "presentation/screens/reports/panels/products_report_panel.h"
#include "presentation/screens/reports/panels/profit_panel.h"
#include "presentation/screens/reports/sales/sales_report_filters_panel.h"
#include "presentation/screens/reports/sales_report_list_panel.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The ids a route may ask for. A new report needs its id here and a branch in panelFor(); with the
// id alone it would open the sales panel.
const QStringList& reportIds() {
    static const QStringList ids{QStringLiteral("custom"), QStringLiteral("productos"), QStringLiteral("inventario"),
                                 QStringLiteral("kardex"), QStringLiteral("utilidad")};
    return ids;
}

// Any id without a branch, "custom" among them, gets the sales panel, so the result is never null.
// The panel comes back without a parent; showPanel() gives it one and so its owner.
QWidget* panelFor(const QString& id, const ReportsScreenDeps& deps) {
    if (id == QLatin1String("productos")) return new ProductsReportPanel(deps);
    if (id == QLatin1String("inventario")) return new InventoryStockPanel(deps);
    if (id == QLatin1String("kardex")) return new KardexPanel(deps);
    if (id == QLatin1String("utilidad")) return new ProfitPanel(deps);
    return new SalesReportFiltersPanel(deps);
}

QToolButton* iconButton(const QString& icon, const QString& tip, const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(AppIcons::icon(icon, ThemeController::inForce().colorScheme.onSurface));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(40, 40);
    return button;
}

QLabel* titleLabel(QWidget* parent) {
    auto* title = new QLabel(QStringLiteral("Centro de Reportes"), parent);
    title->setObjectName(QStringLiteral("reportsHubTitle"));
    QFont font = title->font();
    font.setPixelSize(20);
    font.setWeight(QFont::Bold);
    title->setFont(font);
    return title;
}

// The drawer's barrier: a tap outside the list closes it.
class DrawerLayer : public QWidget {
public:
    DrawerLayer(std::function<void()> onBarrier, QWidget* parent) : QWidget(parent), _onBarrier(std::move(onBarrier)) {
        setObjectName(QStringLiteral("reportsHubDrawer"));
    }

protected:
    // Darkens the whole hub with black at alpha 138 of 255, a little over half; the list is a
    // child of this layer and is painted above it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 0x8A));
    }
    // A press on the list that the list does not handle arrives here too, hence the test on x: at
    // 120 the drawer stays open, at 450 it closes. The base class is not called, so the press
    // stays accepted and does not travel on to the hub.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->position().x() > ReportsHubScreen::kDrawerWidth && _onBarrier) _onBarrier();
    }

private:
    std::function<void()> _onBarrier;
};

}  // namespace

// The comparison is exact, case included: "kardex" is kept, while "Kardex", an empty string or no
// request at all gives "custom".
QString ReportsHubScreen::initialReport(const std::optional<QString>& requested) {
    if (requested && reportIds().contains(*requested)) return *requested;
    return QStringLiteral("custom");
}

ReportsHubScreen::ReportsHubScreen(const ReportsScreenDeps& deps, std::optional<QString> requestedReport,
                                   QWidget* parent)
    : QWidget(parent), _deps(deps), _selectedReportId(initialReport(requestedReport)) {
    setObjectName(QStringLiteral("reportsHubScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    _header = new QStackedWidget(this);
    _header->setFixedHeight(kHeaderHeight);
    // Made without a parent; the stacked widget takes ownership when the page is added below.
    auto* wide = new QWidget;
    auto* wideRow = new QHBoxLayout(wide);
    wideRow->setContentsMargins(12, 0, 20, 0);
    wideRow->setSpacing(8);
    QToolButton* back = iconButton(QStringLiteral("arrow_back"), QStringLiteral("Volver"), "reportsHubBack", wide);
    connect(back, &QToolButton::clicked, this, &ReportsHubScreen::leave);
    wideRow->addWidget(back);
    wideRow->addWidget(titleLabel(wide));
    wideRow->addStretch(1);
    auto* narrow = new QWidget;
    auto* narrowRow = new QHBoxLayout(narrow);
    narrowRow->setContentsMargins(12, 0, 12, 0);
    narrowRow->setSpacing(8);
    QToolButton* menu = iconButton(QStringLiteral("menu"), QStringLiteral("Abrir menú"), "reportsHubMenu", narrow);
    connect(menu, &QToolButton::clicked, this, &ReportsHubScreen::openDrawer);
    narrowRow->addWidget(menu);
    auto* link = new QToolButton(narrow);
    link->setObjectName(QStringLiteral("reportsHubShowList"));
    link->setText(QStringLiteral("Ver reportes disponibles"));
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QColor primary = ThemeController::inForce().colorScheme.primary;
    link->setIcon(AppIcons::icon(QStringLiteral("arrow_back"), primary));
    link->setIconSize(QSize(18, 18));
    link->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: 600; }").arg(primary.name()));
    connect(link, &QToolButton::clicked, this, &ReportsHubScreen::openDrawer);
    narrowRow->addWidget(link);
    narrowRow->addStretch(1);
    QToolButton* close = iconButton(QStringLiteral("close"), QStringLiteral("Salir"), "reportsHubClose", narrow);
    connect(close, &QToolButton::clicked, this, &ReportsHubScreen::leave);
    narrowRow->addWidget(close);
    // The order matters: applyWidth() picks the page by index, 0 for the wide header and 1 for the
    // narrow one.
    _header->addWidget(wide);
    _header->addWidget(narrow);
    outer->addWidget(_header);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    // The two lists differ in the flag they pass to select(): only a choice made in the drawer has
    // to close it.
    _sideList = new SalesReportListPanel(
        _selectedReportId, [this](const QString& id) { select(id, false); }, this);
    body->addWidget(_sideList);
    _panelArea = new QWidget(this);
    auto* panelLayout = new QVBoxLayout(_panelArea);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    body->addWidget(_panelArea, 1);
    outer->addLayout(body, 1);

    // The drawer is in no layout of the hub, so that it can lie over header and body alike. Its
    // geometry is therefore set by hand, in openDrawer() and applyWidth().
    _drawer = new DrawerLayer([this] { closeDrawer(); }, this);
    auto* drawerLayout = new QHBoxLayout(_drawer);
    drawerLayout->setContentsMargins(0, 0, 0, 0);
    _drawerList = new SalesReportListPanel(
        _selectedReportId, [this](const QString& id) { select(id, true); }, _drawer);
    _drawerList->setObjectName(QStringLiteral("salesReportListDrawer"));
    _drawerList->setFixedWidth(kDrawerWidth);
    _drawerList->setCompact(true);
    drawerLayout->addWidget(_drawerList);
    drawerLayout->addStretch(1);
    _drawer->hide();

    // These come last because they use the widgets built above: showPanel() needs the panel area
    // and its layout, applyWidth() the header, the side list and the drawer. _narrow starts false,
    // which matches the state so far: header page 0 and a side list not hidden.
    showPanel();
    applyWidth();
}

// Asks about the drawer relative to the hub, so an open drawer counts as open even while the hub
// itself is not on screen.
bool ReportsHubScreen::isDrawerOpen() const { return _drawer->isVisibleTo(this); }

// Does nothing in the wide layout, where the side list is already showing. The geometry is set on
// each opening because applyWidth() does not resize a hidden drawer; raise() puts it above its
// siblings.
void ReportsHubScreen::openDrawer() {
    if (!_narrow) return;
    _drawer->setGeometry(rect());
    _drawer->raise();
    _drawer->show();
}

void ReportsHubScreen::closeDrawer() { _drawer->hide(); }

void ReportsHubScreen::select(const QString& id, bool fromDrawer) {
    // Done before the checks below, so the drawer closes even when the tapped entry is the current
    // one or is sent to the router.
    if (fromDrawer) closeDrawer();
    // The same entry again keeps its panel and the filters in it.
    if (id == _selectedReportId) return;
    // A view with keys of its own goes through the router, which asks for them.
    if (const GatedView* view = gatedViewFor(QStringLiteral("/reports"), {{QStringLiteral("report"), id}}))
        if (AppRoot* root = AppRoot::of(this); root && !canOpen(*view, root->router().access())) {
            // The choice is not taken over here: both lists are set to the report still on show,
            // and the router is sent to the view's location. This path needs an AppRoot and access
            // that cannot open the view; otherwise the report changes in place.
            _sideList->setSelectedId(_selectedReportId);
            _drawerList->setSelectedId(_selectedReportId);
            root->router().go(view->location());
            return;
        }
    // Stored before showPanel(), which takes the id from this member and not from an argument.
    _selectedReportId = id;
    _sideList->setSelectedId(id);
    _drawerList->setSelectedId(id);
    showPanel();
}

void ReportsHubScreen::showPanel() {
    if (_panel) {
        // Gone now, so that its filters are released before the next panel reads its own.
        _panel->hide();
        // Deleting the widget also takes it out of the panel area and its layout, so the layout
        // never holds two panels. The pointer is set again right after, before anything else reads
        // it.
        delete _panel;
    }
    _panel = panelFor(_selectedReportId, _deps);
    // setParent() leaves a widget hidden, so show() has to come after it.
    _panel->setParent(_panelArea);
    _panelArea->layout()->addWidget(_panel);
    _panel->show();
}

// Two widths are measured: the hub's own decides between side list and drawer, the top-level
// window's decides whether the side list is compact. A hub 899 wide is narrow and one 900 wide is
// not, whatever the window around it.
void ReportsHubScreen::applyWidth() {
    const bool narrow = width() < kNarrowBelow;
    const QWidget* top = window();
    const bool compactList = (top ? top->width() : width()) < SalesReportListPanel::kCompactBelow;
    _sideList->setCompact(compactList);
    _sideList->setFixedWidth(compactList ? SalesReportListPanel::kCompactWidth : SalesReportListPanel::kWidth);
    // Runs only when the limit is crossed, not at each resize. Going wide closes the drawer, as
    // openDrawer() would refuse to open it there.
    if (narrow != _narrow) {
        _narrow = narrow;
        _header->setCurrentIndex(narrow ? 1 : 0);
        _sideList->setVisible(!narrow);
        if (!narrow) closeDrawer();
    }
    // Keeps the barrier covering the whole hub while the window is resized with the drawer open.
    if (_drawer->isVisible()) _drawer->setGeometry(rect());
}

void ReportsHubScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

void ReportsHubScreen::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    QPainter painter(this);
    painter.fillRect(rect(), theme.colorScheme.surface);
    // The line under the header lies in the header's own last row of pixels, y = 59 for a height
    // of 60, so it takes no room from the body.
    painter.fillRect(QRect(0, kHeaderHeight - 1, width(), 1), AppSemanticColorsX::semanticColors(theme).border);
}

// Back to the screen that pushed the hub; opened from the sidebar there is
// none, and the hub goes home.
void ReportsHubScreen::leave() {
    // Looked up at the time of the click. Without an AppRoot there is no router to ask, and the
    // buttons do nothing.
    AppRoot* root = AppRoot::of(this);
    if (!root) return;
    if (root->router().canPop())
        root->router().pop();
    else
        root->router().go(QStringLiteral("/inicio"));
}

#include "moc_reports_hub_screen.cpp"
