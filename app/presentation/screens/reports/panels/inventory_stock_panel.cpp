/*
 * Builds the filter controls, the result area and the export bar of the stock report, and keeps
 * them in step with three sources: the categories, the held filters and the report. The controls
 * write to the filters and leave the report and the result alone. A change in the filters comes
 * back to the controls through showFilters, a change in the report reaches the result and the
 * export through showResult, and a change in the categories rebuilds the dropdown.
 */
#include "presentation/screens/reports/panels/inventory_stock_panel.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/screens/reports/panels/compact_dropdown_field.h"
#include "presentation/screens/reports/panels/compact_input_field.h"
#include "presentation/screens/reports/panels/filter_section_label.h"
#include "presentation/screens/reports/panels/report_export_bar.h"
#include "presentation/screens/reports/panels/report_panel_shell.h"
#include "presentation/screens/reports/panels/report_result_states.h"
#include "presentation/screens/reports/panels/report_table_exports.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"
#include "presentation/screens/reports/panels/stock_table.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

// The sign, the hexadecimal digits and the decimal digits are captured apart, so "0x1F" is read in
// base 16 as 31 and "-12" as 12, then negated. Surrounding blanks are dropped first.
std::optional<qint64> parseThreshold(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^([+-]?)(0[xX]([0-9a-fA-F]+)|([0-9]+))$"));
    const QRegularExpressionMatch match = whole.match(text.trimmed());
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint64 magnitude =
        match.capturedLength(3) > 0 ? match.captured(3).toLongLong(&ok, 16) : match.captured(4).toLongLong(&ok, 10);
    // Digits that match the pattern but don't fit a qint64 fail the conversion and count as no
    // number.
    if (!ok) return std::nullopt;
    return match.captured(1) == QLatin1String("-") ? -magnitude : magnitude;
}

InventoryStockPanel::InventoryStockPanel(const ReportsScreenDeps& deps, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _categories(deps.categories.get()),
      _filters(watchPanel(deps.inventoryStockFilters)),
      _report(watchPanel(deps.inventoryStockReport)) {
    setObjectName(QStringLiteral("inventoryStockPanel"));
    auto* content = new QWidget;
    QVBoxLayout* layout = panelColumn(content);
    auto* filters = new QHBoxLayout;
    filters->setSpacing(24);

    auto* left = new QWidget;
    QVBoxLayout* leftColumn = panelColumn(left);
    leftColumn->addWidget(new FilterSectionLabel(QStringLiteral("Categoría:")));
    // A fixed place for the category dropdown, which is replaced whenever the categories change
    // while the rest of the column stays.
    _categoryHost = new QWidget;
    panelColumn(_categoryHost);
    leftColumn->addWidget(_categoryHost);
    leftColumn->addStretch(1);
    filters->addWidget(left, 1);

    auto* right = new QWidget;
    QVBoxLayout* rightColumn = panelColumn(right);
    rightColumn->addWidget(new FilterSectionLabel(QStringLiteral("Filtros:")));
    // The callbacks hold the filters weakly and lock them on use, so the controls don't keep that
    // state alive; once it is gone they do nothing.
    const std::weak_ptr<StateHolder<InventoryStockFilters>> held = _filters;
    _lowStock = new SelectableChoiceCard(
        QStringLiteral("Solo stock bajo"), QStringLiteral("warning"), _filters->state().lowStockOnly, [held] {
            // The new value is the opposite of what the filters hold at the click, not of what
            // they held when the card was built.
            if (auto f = held.lock()) f->set(f->state().copyWith({.lowStockOnly = !f->state().lowStockOnly}));
        });
    rightColumn->addWidget(_lowStock);
    _thresholdController = new CompactInputField(QStringLiteral("Umbral bajo"), plainCount(_filters->state().threshold),
                                                 InputKeyboard::number, [held](const QString& text) {
                                                     const std::optional<qint64> threshold = parseThreshold(text);
                                                     // Text that is no whole number leaves the last
                                                     // threshold in force.
                                                     if (!threshold) return;
                                                     // Pressing Enter on an unchanged threshold sets
                                                     // nothing, so no change is announced for it.
                                                     if (auto f = held.lock(); f && f->state().threshold != *threshold)
                                                         f->set(f->state().copyWith({.threshold = *threshold}));
                                                 });
    rightColumn->addWidget(_thresholdController);
    filters->addWidget(right, 1);
    layout->addLayout(filters);

    _result = new ReportResultSlot;
    layout->addWidget(_result);

    _bar = new ReportExportBar(this, deps.deliverTable);
    _shell = new ReportPanelShell(QStringLiteral("Inventario / Stock"),
                                  QStringLiteral("Existencias actuales, alertas de stock bajo y valorización."),
                                  content, _bar, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(_shell);

    connect(&_categories, &NotifierBase::changed, this, &InventoryStockPanel::rebuildCategories);
    connect(_filters.get(), &NotifierBase::changed, this, &InventoryStockPanel::showFilters);
    connect(_report.get(), &NotifierBase::changed, this, &InventoryStockPanel::showResult);
    // These come last because they use the host, the result slot and the bar made above. The
    // controls were built from the current filters, so showFilters isn't called here; it needs the
    // dropdown that rebuildCategories makes.
    rebuildCategories();
    showResult();
}

void InventoryStockPanel::rebuildCategories() {
    // The first entry has an empty id and stands for no category, so the list has an entry even
    // when there are no categories.
    std::vector<CompactDropdownField<std::optional<qint64>>::Item> items{{std::nullopt, QStringLiteral("Todas")}};
    for (const CategoryModel& category : _categories.state()) items.push_back({category.id, category.name});
    const std::weak_ptr<StateHolder<InventoryStockFilters>> held = _filters;
    // Two optionals are nested here: the outer one says that an entry is selected, the inner one
    // which category. The outer is always filled, so a filter without a category selects "Todas"
    // instead of leaving the dropdown blank.
    auto* next = new CompactDropdownField<std::optional<qint64>>(
        QStringLiteral("Categoría"), std::optional<std::optional<qint64>>(_filters->state().categoryId),
        std::move(items), [held](const std::optional<qint64>& id) {
            auto f = held.lock();
            if (!f || f->state().categoryId == id) return;
            // Edits of other filters leave categoryId out and must keep the category, so going
            // back to "Todas" needs its own flag.
            if (id)
                f->set(f->state().copyWith({.categoryId = *id}));
            else
                f->set(f->state().copyWith({.clearCategory = true}));
        });
    next->setObjectName(QStringLiteral("stockCategoryField"));
    if (_category) {
        // The layout hands back the old item; it is ours to delete.
        delete _categoryHost->layout()->replaceWidget(_category, next);
        // The old dropdown is out of the layout but lives until the event loop deletes it, so it
        // is hidden meanwhile. Deferring the deletion also keeps it valid if one of its own
        // signals led here.
        _category->hide();
        _category->deleteLater();
    } else {
        _categoryHost->layout()->addWidget(next);
    }
    _category = next;
}

// Writing the values back doesn't loop: setValue moves the combo's index from code, and the
// combo's activated signal comes only from the user's choice.
void InventoryStockPanel::showFilters() {
    const InventoryStockFilters& filters = _filters->state();
    _lowStock->setSelected(filters.lowStockOnly);
    _category->setValue(std::optional<std::optional<qint64>>(filters.categoryId));
}

void InventoryStockPanel::showResult() {
    // The snapshot is kept in a local because items points into it.
    const auto state = _report->snapshot();
    const auto* items = state->value();
    // Loading is tested first, then failure, so rows that come with either state are not drawn.
    if (state->isLoading()) {
        _result->display(reportLoadingBlock());
    } else if (state->isError()) {
        _result->display(reportErrorText(state->error()));
    } else if (!items || items->empty()) {
        _result->display(reportEmptyText(QStringLiteral("No hay productos que coincidan con el filtro.")));
    } else {
        int low = 0;
        double value = 0;
        for (const InventoryStockItemModel& item : *items) {
            if (item.isLowStock) ++low;
            // A product without a cost adds nothing to the value but still counts as a product: 4
            // units at 2.5 and 10 units without a cost give 10.
            value += item.cost.value_or(0.0) * double(item.stock);
        }
        auto* view = new QWidget;
        QVBoxLayout* layout = panelColumn(view);
        layout->addWidget(new FilterSectionLabel(QStringLiteral("Resumen:")));
        auto* stats = new QHBoxLayout;
        stats->setSpacing(12);
        stats->addWidget(new MiniStat(plainCount(items->size()), QStringLiteral("Productos")));
        stats->addWidget(new MiniStat(plainCount(low), QStringLiteral("Stock bajo")));
        stats->addWidget(new MiniStat(shownAmount(value), QStringLiteral("Valor inventario")));
        layout->addLayout(stats);
        layout->addWidget(new StockTable(*items));
        _result->display(view);
    }
    // Asks for isData as well, so that rows carried by a loading or failed state can't be
    // exported.
    if (state->isData() && items && !items->empty()) {
        const QDateTime at = _deps.clock.get().now();
        const InventoryStockFilters& filters = _filters->state();
        // Stays empty without a category filter, or when the filtered id is not among the
        // categories.
        std::optional<QString> category;
        for (const CategoryModel& c : _categories.state())
            if (filters.categoryId && c.id == *filters.categoryId) category = c.name;
        const QString period = stockPeriod(filters, category, at);
        // The export holds the snapshot, the time and the filter text of the result on screen, so
        // a later change in the report or the filters doesn't alter a table already offered.
        _bar->offer([state, at, period] { return inventoryStockTable(*state->value(), at, period); });
    } else {
        _bar->offer({});
    }
}

#include "moc_inventory_stock_panel.cpp"
