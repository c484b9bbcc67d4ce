/*
 * Shows stock movements as cards under filters for dates, products and type, and offers them as a
 * table. The controls write to the held filters, whose change comes back through showFilters; a
 * change in the report goes through showResult, which picks the loading, error, empty or card view
 * and decides what can be exported. Scrolling closes the circle: followScroll asks the report for
 * another page, and the report's next change fills the list again.
 */
#include "presentation/screens/reports/panels/kardex_panel.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/providers/time_providers.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/compact_dropdown_field.h"
#include "presentation/screens/reports/panels/filter_section_label.h"
#include "presentation/screens/reports/panels/product_multi_search_field.h"
#include "presentation/screens/reports/panels/report_card_list.h"
#include "presentation/screens/reports/panels/report_export_bar.h"
#include "presentation/screens/reports/panels/report_panel_shell.h"
#include "presentation/screens/reports/panels/report_result_states.h"

#include <QScrollBar>
#include <QVBoxLayout>

ReportCard kardexCard(const StockMovementModel& movement) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    const bool in = movement.type.increasesStock();
    const QColor tone = in ? colors.success : theme.colorScheme.error;
    ReportCard card;
    card.lead = in ? ReportCard::Lead::arrowIn : ReportCard::Lead::arrowOut;
    card.leadColor = tone;
    // A movement without a product name gets an empty title; one without a user just loses the
    // last part of the subtitle.
    card.title = movement.productName.value_or(QString());
    card.subtitle = movement.type.label() + QStringLiteral(" · ") + reportDateTime(movement.createdAt);
    if (movement.userName) card.subtitle += QStringLiteral(" · ") + *movement.userName;
    card.rightStacked = true;
    // The signed quantity stands in the movement's colour over the stock before and after it, for
    // example "5 → 8", in the muted one.
    card.right = {{signedQuantity(movement), tone, true},
                  {plainCount(movement.previousStock) + QStringLiteral(" → ") + plainCount(movement.newStock),
                   colors.muted, false}};
    return card;
}

KardexPanel::KardexPanel(const ReportsScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _filters(watchPanel(deps.kardexFilters)), _report(watchPanel(deps.kardexReport)) {
    setObjectName(QStringLiteral("kardexPanel"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    const std::weak_ptr<StateHolder<KardexFilters>> held = _filters;

    layout->addWidget(new FilterSectionLabel(QStringLiteral("Rango de Fechas:")));
    _dates = new CompactDateRangeRow(
        _filters->state().from, _filters->state().to,
        [held](const QDateTime& day) {
            // copyWith takes its values by position, and nullopt in a place leaves that filter as
            // it is, so each callback changes only its own.
            if (auto f = held.lock()) f->set(f->state().copyWith(startOfDay(day)));
        },
        [held](const QDateTime& day) {
            if (auto f = held.lock()) f->set(f->state().copyWith(std::nullopt, endOfDay(day)));
        },
        &deps.clock.get());
    layout->addWidget(_dates);

    layout->addWidget(new FilterSectionLabel(QStringLiteral("Productos:")));
    _picker = new ProductMultiSearchField(
        deps.products.get(), _filters->state().productIds,
        [held](std::vector<qint64> ids) {
            if (auto f = held.lock()) f->set(f->state().copyWith(std::nullopt, std::nullopt, std::move(ids)));
        },
        QStringLiteral("Buscar producto por nombre o código..."));
    layout->addWidget(_picker);

    layout->addWidget(new FilterSectionLabel(QStringLiteral("Tipo de movimiento:")));
    std::vector<CompactDropdownField<std::optional<int>>::Item> types{{std::nullopt, QStringLiteral("Todos")}};
    // An entry's value is the type's index, which the callback below uses as a position in
    // StockMovementType::values; the two must agree.
    for (StockMovementType type : StockMovementType::values) types.push_back({type.index(), type.label()});
    _type = new CompactDropdownField<std::optional<int>>(
        QStringLiteral("Tipo"), std::optional<std::optional<int>>(std::optional<int>()), std::move(types),
        [held](const std::optional<int>& index) {
            auto f = held.lock();
            if (!f) return;
            if (index)
                f->set(f->state().copyWith(std::nullopt, std::nullopt, std::nullopt,
                                           StockMovementType::values[std::size_t(*index)]));
            else
                f->set(f->state().copyWith(std::nullopt, std::nullopt, std::nullopt, std::nullopt, true));
        });
    _type->setObjectName(QStringLiteral("kardexTypeField"));
    _type->setFixedWidth(260);
    layout->addWidget(_type);

    layout->addWidget(new FilterSectionLabel(QStringLiteral("Movimientos:")));
    _result = new ReportResultSlot;
    // The card list is made once and filled again for each result with rows. The connections below
    // and followScroll use it throughout, so it has to survive while a loading, error or empty
    // block is shown in its place.
    _cards = new ReportCardList(_result);
    _cards->hide();
    _result->keep(_cards);
    layout->addWidget(_result);

    _bar = new ReportExportBar(this, deps.deliverTable);
    _shell =
        new ReportPanelShell(QStringLiteral("Kardex de Inventario"),
                             QStringLiteral("Historial de movimientos de stock por producto."), content, _bar, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_shell);

    connect(_filters.get(), &NotifierBase::changed, this, &KardexPanel::showFilters);
    connect(_report.get(), &NotifierBase::changed, this, &KardexPanel::showResult);
    connect(_cards->verticalScrollBar(), &QScrollBar::valueChanged, this, &KardexPanel::followScroll);
    // The range changes when cards are added or the panel is resized, with no scrolling at all.
    // Without this a list too short to scroll would never ask for its next page.
    connect(_cards->verticalScrollBar(), &QScrollBar::rangeChanged, this, &KardexPanel::followScroll);
    // Runs after the connections, so the range change from the first cards already reaches
    // followScroll.
    showResult();
}

// With a maximum of 1000 and a page step of 300, the next page is asked for from position 400 on.
// A list that doesn't scroll has value and maximum at 0 and passes the test at once, so pages keep
// coming until the cards reach past two screens or the report has no more.
void KardexPanel::followScroll() {
    const QScrollBar* bar = _cards->verticalScrollBar();
    // Within two screens of the end, so the next page is there when reached.
    if (_report->hasMore() && bar->value() >= bar->maximum() - 2 * bar->pageStep()) _report->loadMore();
}

void KardexPanel::showFilters() {
    const KardexFilters& filters = _filters->state();
    _dates->setDates(filters.from, filters.to);
    _picker->setChosen(filters.productIds);
    _type->setValue(std::optional<std::optional<int>>(filters.type ? std::optional<int>(filters.type->index())
                                                                   : std::optional<int>()));
}

void KardexPanel::showResult() {
    // The card maker and the complete export below both capture this snapshot, so the rows they
    // index stay the same ones even after the report has moved on.
    const auto state = _report->snapshot();
    const auto* movements = state->value();
    if (state->isLoading()) {
        _result->display(reportLoadingBlock());
    } else if (state->isError()) {
        _result->display(reportErrorText(state->error()));
    } else if (!movements || movements->empty()) {
        _result->display(reportEmptyText(QStringLiteral("No hay movimientos registrados.")));
    } else {
        // Rows are made only as they come into view.
        _cards->setCards(int(movements->size()),
                         [state](int row) { return kardexCard((*state->value())[std::size_t(row)]); });
        _result->display(_cards);
    }
    const KardexFilters& filters = _filters->state();
    // Both dates are required because the period text is made from them; with one missing the
    // cards are still shown, but there is nothing to export.
    if (filters.from && filters.to && state->isData() && movements && !movements->empty()) {
        const QDateTime at = _deps.clock.get().now();
        const QString period = rangePeriod(*filters.from, *filters.to);
        // With no pages left the snapshot already has the whole range, so the table is made from
        // it without another read.
        if (!_report->hasMore()) {
            _bar->offer([state, at, period] { return kardexTable(*state->value(), at, period); });
        } else {
            // The range's rows past the pages shown are read when an action asks for them.
            const std::weak_ptr<KardexReportNotifier> report = _report;
            _bar->offer([report, at, period] {
                const std::shared_ptr<KardexReportNotifier> held = report.lock();
                // If the panel's report is gone by the time the action runs, the table is made
                // with no rows.
                return kardexTable(held ? held->allRows() : std::vector<StockMovementModel>{}, at, period);
            });
        }
    } else {
        _bar->offer({});
    }
}

#include "moc_kardex_panel.cpp"
