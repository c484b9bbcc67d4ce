#pragma once
// "Kardex de Inventario": the stock ledger by range, products and type, one
// card per movement in a virtualised list that follows every new movement
// while the panel is open; a page more is read as the list nears its end.
// Exportable once both dates are set, with every row of the range. The
// filters and the ledger are the catalogue's, held only while the panel is
// shown.

#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/screens/reports/reports_screen_deps.h"

#include <QWidget>
#include <memory>
#include <optional>

class CompactDateRangeRow;
class ProductMultiSearchField;
class ReportCardList;
class ReportExportBar;
class ReportPanelShell;
class ReportResultSlot;
template <class T>
class CompactDropdownField;

// The card of one movement: in green with a downward arrow when it adds
// stock, in the error colour with an upward arrow when it takes it.
struct ReportCard;
ReportCard kardexCard(const StockMovementModel& movement);

class KardexPanel : public QWidget {
    Q_OBJECT
public:
    explicit KardexPanel(const ReportsScreenDeps& deps, QWidget* parent = nullptr);

    ReportPanelShell* shell() const { return _shell; }
    ReportExportBar* exportBar() const { return _bar; }
    CompactDateRangeRow* dates() const { return _dates; }
    ProductMultiSearchField* picker() const { return _picker; }
    CompactDropdownField<std::optional<int>>* typeField() const { return _type; }
    ReportResultSlot* result() const { return _result; }
    ReportCardList* cards() const { return _cards; }

private:
    void showFilters();
    void showResult();
    void followScroll();

    ReportsScreenDeps _deps;
    std::shared_ptr<StateHolder<KardexFilters>> _filters;
    std::shared_ptr<KardexReportNotifier> _report;
    ReportPanelShell* _shell;
    ReportExportBar* _bar;
    CompactDateRangeRow* _dates;
    ProductMultiSearchField* _picker;
    CompactDropdownField<std::optional<int>>* _type;
    ReportResultSlot* _result;
    ReportCardList* _cards;
};
