/*
 * Builds the products report as two mode cards above one section, which is replaced whole when the
 * mode changes. Date rows and the picker write into providers; a change of the report notifier
 * leads back to the section's showResult, which displays a loading, error, empty or result view.
 * The same pass hands the export bar a function that makes the table, or an empty one when there
 * are no rows to export. Sections also fill the panel's private pointers to their row, slot and
 * picker, so showMode has to clear these before it builds the next section.
 */
#include "presentation/screens/reports/panels/products_report_panel.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/providers/time_providers.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/filter_section_label.h"
#include "presentation/screens/reports/panels/product_multi_search_field.h"
#include "presentation/screens/reports/panels/report_card_list.h"
#include "presentation/screens/reports/panels/report_export_bar.h"
#include "presentation/screens/reports/panels/report_panel_shell.h"
#include "presentation/screens/reports/panels/report_result_states.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A date row over one of the panel's ranges.
CompactDateRangeRow* rangeRow(const std::shared_ptr<DateRangeState>& range, const Clock& clock) {
    // The functions below hold the range weakly. A strong copy in the range's own connection would
    // make the range keep itself alive, and one in the row's callbacks would hold it until the row
    // is deleted, which comes after the section has dropped its members.
    const std::weak_ptr<DateRangeState> held = range;
    auto* row = new CompactDateRangeRow(
        range->state().start, range->state().end,
        [held](const QDateTime& day) {
            // The other bound is read at the moment of the edit, not when the row was built, so an
            // earlier change to the end is kept.
            if (auto r = held.lock()) r->set({startOfDay(day), r->state().end});
        },
        [held](const QDateTime& day) {
            if (auto r = held.lock()) r->set({r->state().start, endOfDay(day)});
        },
        &clock);
    // The row is the connection's context: Qt drops the connection when the row is deleted, so a
    // later change of the range can't call into a dead row.
    QObject::connect(range.get(), &NotifierBase::changed, row, [row, held] {
        if (auto r = held.lock()) row->setDates(r->state().start, r->state().end);
    });
    return row;
}

}  // namespace

// Shows the ranking in the order the report gives it; nothing is sorted here. One card list is
// refilled for each result, while the loading, error and empty blocks are made anew.
class ProductsReportPanel::TopSellingSection final : public QWidget {
public:
    TopSellingSection(const ReportsScreenDeps& deps, ReportExportBar* bar, ProductsReportPanel* panel)
        : _deps(deps),
          _bar(bar),
          _range(watchPanel(deps.topProductsDateRange)),
          _report(watchPanel(deps.topProductsReport)) {
        QVBoxLayout* layout = panelColumn(this);
        layout->addWidget(new FilterSectionLabel(QStringLiteral("Rango de Fechas:")));
        panel->_dates = rangeRow(_range, deps.clock.get());
        layout->addWidget(panel->_dates);
        layout->addWidget(new FilterSectionLabel(QStringLiteral("Ranking:")));
        _result = new ReportResultSlot;
        panel->_result = _result;
        layout->addWidget(_result);
        // The list belongs to the slot and starts hidden, as there may be no rows yet. It is
        // handed to keep before the first display because showResult goes on using the same
        // pointer after other blocks have been shown.
        _cards = new ReportCardList(_result);
        _cards->hide();
        _result->keep(_cards);
        connect(_report.get(), &NotifierBase::changed, this, &TopSellingSection::showResult);
        // The signal tells only of later changes, so the present state is drawn once by hand. This
        // comes last because showResult needs the slot, the cards and the bar.
        showResult();
    }

private:
    void showResult() {
        // The products pointer leads into this snapshot and is valid only while the snapshot is
        // held.
        const auto state = _report->snapshot();
        const auto* products = state->value();
        if (state->isLoading()) {
            _result->display(reportLoadingBlock());
        } else if (state->isError()) {
            _result->display(reportErrorText(state->error()));
        } else if (!products || products->empty()) {
            _result->display(reportEmptyText(QStringLiteral("No hay ventas registradas en este período.")));
        } else {
            const AppTheme& theme = ThemeController::inForce();
            const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
            // Capturing the shared snapshot keeps the products alive for as long as the list may
            // ask for rows, even after the notifier has moved on to another state.
            _cards->setCards(int(products->size()), [state, colors](int row) {
                const TopSellingProductModel& product = (*state->value())[std::size_t(row)];
                ReportCard card;
                card.lead = ReportCard::Lead::badge;
                // Rows count from 0 and ranks from 1, so row 0 carries badge 1.
                card.badge = plainCount(row + 1);
                card.title = product.productName;
                card.right = {{plainCount(product.quantity) + QStringLiteral(" uds"), colors.muted, false},
                              {shownAmount(product.total), colors.success, true}};
                return card;
            });
            _result->display(_cards);
        }
        // Having rows is not enough: a state that is loading or in error offers no export,
        // whatever its value holds.
        if (state->isData() && products && !products->empty()) {
            // Time and period are fixed now, together with the snapshot. The exported table
            // therefore matches the result on screen and carries the time it was shown, not the
            // time of the click.
            const QDateTime at = _deps.clock.get().now();
            const QString period = rangePeriod(_range->state().start, _range->state().end);
            _bar->offer([state, at, period] { return topSellingTable(*state->value(), at, period); });
        } else {
            _bar->offer({});
        }
    }

    ReportsScreenDeps _deps;
    ReportExportBar* _bar;
    std::shared_ptr<DateRangeState> _range;
    std::shared_ptr<TopProductsReportNotifier> _report;
    ReportResultSlot* _result;
    ReportCardList* _cards;
};

// Shows the sale lines of the chosen products. The choice lives in the selection provider: the
// picker's callback sets it there, and the provider's change hands the list back to the picker.
class ProductsReportPanel::SingleProductSection final : public QWidget {
public:
    SingleProductSection(const ReportsScreenDeps& deps, ReportExportBar* bar, ProductsReportPanel* panel)
        : _deps(deps),
          _bar(bar),
          _selection(watchPanel(deps.selectedProductsForSales)),
          _range(watchPanel(deps.productSalesDateRange)),
          _report(watchPanel(deps.productSalesDetail)) {
        QVBoxLayout* layout = panelColumn(this);
        layout->addWidget(new FilterSectionLabel(QStringLiteral("Productos:")));
        const std::weak_ptr<StateHolder<std::vector<qint64>>> held = _selection;
        _picker = new ProductMultiSearchField(
            deps.products.get(), _selection->state(),
            [held](std::vector<qint64> ids) {
                if (auto s = held.lock()) s->set(std::move(ids));
            },
            QStringLiteral("Buscar producto por nombre o código..."));
        panel->_picker = _picker;
        layout->addWidget(_picker);
        connect(_selection.get(), &NotifierBase::changed, this, [this] { _picker->setChosen(_selection->state()); });
        layout->addWidget(new FilterSectionLabel(QStringLiteral("Rango de Fechas:")));
        panel->_dates = rangeRow(_range, deps.clock.get());
        layout->addWidget(panel->_dates);
        layout->addWidget(new FilterSectionLabel(QStringLiteral("Ventas:")));
        _result = new ReportResultSlot;
        panel->_result = _result;
        layout->addWidget(_result);
        connect(_report.get(), &NotifierBase::changed, this, &SingleProductSection::showResult);
        showResult();
    }

private:
    void showResult() {
        const auto state = _report->snapshot();
        const auto* lines = state->value();
        // An empty choice is tested before the report's state, so the prompt to select products
        // wins over loading, error and "no sales".
        const bool chosen = !_selection->state().empty();
        if (!chosen) {
            _result->display(
                reportEmptyText(QStringLiteral("Selecciona uno o más productos para ver su historial de ventas.")));
        } else if (state->isLoading()) {
            _result->display(reportLoadingBlock());
        } else if (state->isError()) {
            _result->display(reportErrorText(state->error()));
        } else if (!lines || lines->empty()) {
            _result->display(reportEmptyText(QStringLiteral("No hay ventas en el período seleccionado.")));
        } else {
            _result->display(linesView(state));
        }
        if (chosen && state->isData() && lines && !lines->empty()) {
            const QDateTime at = _deps.clock.get().now();
            // The count is of chosen products, not of those that sold: with three chosen and sales
            // for only two, the table is given 3.
            const int count = int(_selection->state().size());
            const QString period = rangePeriod(_range->state().start, _range->state().end);
            _bar->offer([state, count, at, period] { return productSalesTable(*state->value(), count, at, period); });
        } else {
            _bar->offer({});
        }
    }

    // Makes a new view for each result, with the totals above one card per sale line. The card
    // function keeps its own share of the state, so the rows outlive this call.
    QWidget* linesView(const std::shared_ptr<const AsyncValue<std::vector<ProductSaleDetailModel>>>& state) {
        const std::vector<ProductSaleDetailModel>& lines = *state->value();
        // Totals add up the lines' own totals instead of multiplying quantity by price. Two lines
        // of 2 and 3 units with totals 20 and 12 give 5 units and 32.
        qint64 units = 0;
        double total = 0;
        for (const ProductSaleDetailModel& line : lines) {
            units += line.quantity;
            total += line.total;
        }
        auto* view = new QWidget;
        QVBoxLayout* layout = panelColumn(view);
        auto* stats = new QHBoxLayout;
        stats->setSpacing(12);
        stats->addWidget(new MiniStat(plainCount(units), QStringLiteral("Unidades vendidas")));
        stats->addWidget(new MiniStat(shownAmount(total), QStringLiteral("Ingresos")));
        layout->addLayout(stats);
        auto* cards = new ReportCardList;
        const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
        cards->setCards(int(lines.size()), [state, colors](int row) {
            const ProductSaleDetailModel& line = (*state->value())[std::size_t(row)];
            ReportCard card;
            card.title = line.productName;
            card.subtitle = QStringLiteral("Factura #") + plainCount(line.invoiceId) + QStringLiteral(" · ") +
                            reportDateTime(line.date);
            card.rightStacked = true;
            card.right = {
                {plainCount(line.quantity) + QStringLiteral(" x ") + shownAmount(line.price), colors.muted, false},
                {shownAmount(line.total), colors.success, true}};
            return card;
        });
        layout->addWidget(cards);
        return view;
    }

    ReportsScreenDeps _deps;
    ReportExportBar* _bar;
    // Members are set up in this order and released in reverse, so the report is watched after the
    // choice and the range, and let go before them.
    std::shared_ptr<StateHolder<std::vector<qint64>>> _selection;
    std::shared_ptr<DateRangeState> _range;
    std::shared_ptr<ProductSalesDetailNotifier> _report;
    ProductMultiSearchField* _picker;
    ReportResultSlot* _result;
};

ProductsReportPanel::ProductsReportPanel(const ReportsScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _mode(watchPanel(deps.productsReportMode)) {
    setObjectName(QStringLiteral("productsReportPanel"));
    auto* content = new QWidget;
    QVBoxLayout* layout = panelColumn(content);
    layout->addWidget(new FilterSectionLabel(QStringLiteral("Modo:")));
    auto* modes = new QHBoxLayout;
    modes->setSpacing(12);
    const std::weak_ptr<StateHolder<ProductsReportMode>> held = _mode;
    // Makes the click handler of one card. Clicking the card of the current mode does nothing, so
    // the section and its range and choice are not thrown away by a repeated click.
    auto choose = [held](ProductsReportMode mode) {
        return [held, mode] {
            if (auto m = held.lock(); m && m->state() != mode) m->set(mode);
        };
    };
    // Both cards start unselected; showMode marks the right one. They sit outside the section, so
    // a click that replaces the section does not delete the card that sent it.
    _topCard = new SelectableChoiceCard(productsReportModeLabel(ProductsReportMode::topSelling),
                                        QStringLiteral("leaderboard"), false, choose(ProductsReportMode::topSelling));
    _singleCard = new SelectableChoiceCard(productsReportModeLabel(ProductsReportMode::singleProduct),
                                           QStringLiteral("search"), false, choose(ProductsReportMode::singleProduct));
    modes->addWidget(_topCard);
    modes->addWidget(_singleCard);
    layout->addLayout(modes);
    _sectionHost = new QWidget;
    // Gives the host the layout that showMode later adds each section to.
    panelColumn(_sectionHost);
    layout->addWidget(_sectionHost);

    // The bar must exist before showMode runs, since showMode clears it and passes it to the
    // section.
    _bar = new ReportExportBar(this, deps.deliverTable);
    _shell = new ReportPanelShell(QStringLiteral("Productos"),
                                  QStringLiteral("Ranking de más vendidos o historial de ventas de productos."),
                                  content, _bar, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_shell);
    connect(_mode.get(), &NotifierBase::changed, this, &ProductsReportPanel::showMode);
    showMode();
}

// Without this, the section would be deleted only with the other child widgets, after the panel's
// members are gone. Deleting a child takes it off its parent, so Qt doesn't delete it twice.
ProductsReportPanel::~ProductsReportPanel() {
    // The section lets go of its providers before the mode's.
    delete _section;
}

SelectableChoiceCard* ProductsReportPanel::modeCard(ProductsReportMode mode) const {
    return mode == ProductsReportMode::topSelling ? _topCard : _singleCard;
}

CompactDateRangeRow* ProductsReportPanel::dates() const { return _dates; }
ReportResultSlot* ProductsReportPanel::result() const { return _result; }
ProductMultiSearchField* ProductsReportPanel::picker() const { return _picker; }

void ProductsReportPanel::showMode() {
    const ProductsReportMode mode = _mode->state();
    _topCard->setSelected(mode == ProductsReportMode::topSelling);
    _singleCard->setSelected(mode == ProductsReportMode::singleProduct);
    // The old section goes first, and with it its range and choice, so the
    // new one never shares them.
    delete _section;
    _section = nullptr;
    // These pointed into the deleted section. They are cleared before the new section is built,
    // because its constructor fills them; the ranking sets no picker, so that one stays null in
    // its mode.
    _dates = nullptr;
    _result = nullptr;
    _picker = nullptr;
    // Drops the old section's export, so that a table of the previous mode can't be exported under
    // the new one.
    _bar->offer({});
    if (mode == ProductsReportMode::topSelling)
        _section = new TopSellingSection(_deps, _bar, this);
    else
        _section = new SingleProductSection(_deps, _bar, this);
    // The section is built without a parent; adding it to the host's layout gives it one.
    _sectionHost->layout()->addWidget(_section);
}

#include "moc_products_report_panel.cpp"
