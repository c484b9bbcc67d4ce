/*
 * Shows profit per product for a date range, with the totals above the cards. An edit in the date
 * row goes into the range provider, whose change updates the row; a change of the report notifier
 * runs showResult, which replaces the slot's content and renews or withdraws the export. The panel
 * holds both providers for its whole life, and the export bar and slot must exist before the first
 * showResult.
 */
#include "presentation/screens/reports/panels/profit_panel.h"

#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "core/providers/time_providers.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/filter_section_label.h"
#include "presentation/screens/reports/panels/report_card_list.h"
#include "presentation/screens/reports/panels/report_export_bar.h"
#include "presentation/screens/reports/panels/report_panel_shell.h"
#include "presentation/screens/reports/panels/report_result_states.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// Works out the profit here as revenue minus cost. Breaking even counts as success: 100 against
// 100 shows 0 in the success colour, while 100 against 120 shows -20 in the error colour.
ReportCard profitCard(const ProfitReportItemModel& item) {
    const AppTheme& theme = ThemeController::inForce();
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors(theme);
    const double profit = item.revenue - item.cost;
    ReportCard card;
    card.title = item.productName;
    card.subtitle = plainCount(item.quantity) + QStringLiteral(" unidades");
    card.right = {{shownAmount(profit), profit >= 0 ? colors.success : theme.colorScheme.error, true},
                  {wholePercent(item.marginPercent()), colors.muted, false}};
    return card;
}

ProfitPanel::ProfitPanel(const ReportsScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _deps(deps), _range(watchPanel(deps.profitDateRange)), _report(watchPanel(deps.profitReport)) {
    setObjectName(QStringLiteral("profitPanel"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new FilterSectionLabel(QStringLiteral("Rango de Fechas:")));
    // The row's callbacks hold the range weakly, as the row is deleted after the panel's members
    // and would otherwise prolong the range's life.
    const std::weak_ptr<DateRangeState> held = _range;
    _dates = new CompactDateRangeRow(
        _range->state().start, _range->state().end,
        [held](const QDateTime& day) {
            // Only the edited bound is replaced; the other is taken from the provider's state at
            // that moment.
            if (auto r = held.lock()) r->set({startOfDay(day), r->state().end});
        },
        [held](const QDateTime& day) {
            if (auto r = held.lock()) r->set({r->state().start, endOfDay(day)});
        },
        &deps.clock.get());
    layout->addWidget(_dates);
    layout->addWidget(new FilterSectionLabel(QStringLiteral("Resultados:")));
    _result = new ReportResultSlot;
    layout->addWidget(_result);

    _bar = new ReportExportBar(this, deps.deliverTable);
    _shell =
        new ReportPanelShell(QStringLiteral("Utilidad / Margen"),
                             QStringLiteral("Ganancia por producto (precio de venta - costo)."), content, _bar, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_shell);

    connect(_range.get(), &NotifierBase::changed, this,
            [this] { _dates->setDates(_range->state().start, _range->state().end); });
    connect(_report.get(), &NotifierBase::changed, this, &ProfitPanel::showResult);
    // Draws the state the report already has, since the connection brings only later changes.
    showResult();
}

void ProfitPanel::showResult() {
    const auto state = _report->snapshot();
    // Points into the snapshot, so state must be held for as long as items is used.
    const auto* items = state->value();
    if (state->isLoading()) {
        _result->display(reportLoadingBlock());
    } else if (state->isError()) {
        _result->display(reportErrorText(state->error()));
    } else if (!items || items->empty()) {
        _result->display(reportEmptyText(QStringLiteral("No hay ventas registradas en este período.")));
    } else {
        // Products at a loss lower the total profit. Revenues of 100 and 50 with costs of 120 and
        // 20 give 150, 140 and a profit of 10, although the first product lost 20.
        double revenue = 0;
        double cost = 0;
        for (const ProfitReportItemModel& item : *items) {
            revenue += item.revenue;
            cost += item.cost;
        }
        auto* view = new QWidget;
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
        auto* stats = new QHBoxLayout;
        stats->setSpacing(12);
        stats->addWidget(new MiniStat(shownAmount(revenue), QStringLiteral("Ingresos")));
        stats->addWidget(new MiniStat(shownAmount(cost), QStringLiteral("Costo")));
        stats->addWidget(new MiniStat(shownAmount(revenue - cost), QStringLiteral("Utilidad")));
        layout->addLayout(stats);
        auto* cards = new ReportCardList;
        // The function shares ownership of the snapshot, so cards can still be built after this
        // method returns.
        cards->setCards(int(items->size()),
                        [state](int row) { return profitCard((*state->value())[std::size_t(row)]); });
        layout->addWidget(cards);
        _result->display(view);
    }
    // Loading and error states offer no export, even if they carry a value.
    if (state->isData() && items && !items->empty()) {
        // Taken when the result is shown, so a later change of the range can't put another period
        // on this snapshot's table.
        const QDateTime at = _deps.clock.get().now();
        const QString period = rangePeriod(_range->state().start, _range->state().end);
        _bar->offer([state, at, period] { return profitTable(*state->value(), at, period); });
    } else {
        _bar->offer({});
    }
}

#include "moc_profit_panel.cpp"
