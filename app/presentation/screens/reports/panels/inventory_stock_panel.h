#pragma once
// "Inventario / Stock": the current stock of every product, of one category
// or at or under a threshold, with its totals and its table, exportable. The
// filters live in the panel's provider: each opening starts from "Todas",
// every product and a threshold of 5.

#include "presentation/providers/reports/reports_providers.h"
#include "presentation/screens/reports/reports_screen_deps.h"

#include <QWidget>
#include <memory>
#include <optional>

class CategoriesNotifier;
class CompactInputField;
class ReportExportBar;
class ReportPanelShell;
class ReportResultSlot;
class SelectableChoiceCard;
template <class T>
class CompactDropdownField;

// The threshold typed: a whole number with an optional sign, decimal or
// hexadecimal after "0x" ("010" is 10); none for anything else.
std::optional<qint64> parseThreshold(const QString& text);

class InventoryStockPanel : public QWidget {
    Q_OBJECT
public:
    explicit InventoryStockPanel(const ReportsScreenDeps& deps, QWidget* parent = nullptr);

    ReportPanelShell* shell() const { return _shell; }
    ReportExportBar* exportBar() const { return _bar; }
    CompactDropdownField<std::optional<qint64>>* categoryField() const { return _category; }
    SelectableChoiceCard* lowStockCard() const { return _lowStock; }
    CompactInputField* thresholdField() const { return _thresholdController; }
    ReportResultSlot* result() const { return _result; }

private:
    void rebuildCategories();
    void showFilters();
    void showResult();

    ReportsScreenDeps _deps;
    CategoriesNotifier& _categories;
    std::shared_ptr<StateHolder<InventoryStockFilters>> _filters;
    std::shared_ptr<InventoryStockReportNotifier> _report;
    ReportPanelShell* _shell;
    ReportExportBar* _bar;
    QWidget* _categoryHost;
    CompactDropdownField<std::optional<qint64>>* _category = nullptr;
    SelectableChoiceCard* _lowStock;
    CompactInputField* _thresholdController;
    ReportResultSlot* _result;
};
