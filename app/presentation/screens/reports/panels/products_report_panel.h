#pragma once
// "Productos": the best sellers of a range, or the sale lines of chosen
// products, each exportable as a table. The mode, the ranges and the choice
// live in the panel's providers: switching the mode lets go of the other
// mode's range and choice, and a panel opened again starts from the defaults.

#include "domain/enums/products_report_mode.h"
#include "presentation/providers/reports/reports_providers.h"
#include "presentation/screens/reports/reports_screen_deps.h"

#include <QWidget>
#include <memory>

class CompactDateRangeRow;
class ProductMultiSearchField;
class ReportCardList;
class ReportExportBar;
class ReportPanelShell;
class ReportResultSlot;
class SelectableChoiceCard;

class ProductsReportPanel : public QWidget {
    Q_OBJECT
public:
    explicit ProductsReportPanel(const ReportsScreenDeps& deps, QWidget* parent = nullptr);
    ~ProductsReportPanel() override;

    ReportPanelShell* shell() const { return _shell; }
    ReportExportBar* exportBar() const { return _bar; }
    SelectableChoiceCard* modeCard(ProductsReportMode mode) const;
    ProductsReportMode mode() const { return _mode->state(); }

    // Of the section shown: its date row, its result, and in the chosen
    // products' mode its picker (null otherwise).
    CompactDateRangeRow* dates() const;
    ReportResultSlot* result() const;
    ProductMultiSearchField* picker() const;

private:
    class TopSellingSection;
    class SingleProductSection;

    void showMode();

    ReportsScreenDeps _deps;
    std::shared_ptr<StateHolder<ProductsReportMode>> _mode;
    ReportPanelShell* _shell;
    ReportExportBar* _bar;
    SelectableChoiceCard* _topCard;
    SelectableChoiceCard* _singleCard;
    QWidget* _sectionHost;
    QWidget* _section = nullptr;
    CompactDateRangeRow* _dates = nullptr;
    ReportResultSlot* _result = nullptr;
    ProductMultiSearchField* _picker = nullptr;
};
