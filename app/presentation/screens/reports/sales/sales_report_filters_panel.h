#pragma once
// "Reporte Personalizado": the days and the metrics of the custom sales
// report, printed where the closing-report settings say or e-mailed as A4 to
// the business address. The filters live for the whole run; the panel keeps
// only whether a print or an e-mail of its own is running.

#include "domain/models/closing_preview_model.h"
#include "presentation/screens/reports/reports_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QWidget>
#include <vector>

class AsyncStateView;
class CompactDateRangeRow;
class QLabel;
class SelectableChoiceCard;
enum class ToastKind;
namespace report_buttons {
class ActionBarButton;
}

class SalesReportFiltersPanel : public QWidget {
    Q_OBJECT
public:
    explicit SalesReportFiltersPanel(const ReportsScreenDeps& deps, QWidget* parent = nullptr);

    bool isPrinting() const { return _printing; }
    bool isSending() const { return _sending; }
    CompactDateRangeRow* dates() const { return _dates; }
    // "Ventas Totales", "Total Facturas", "Métodos Pago", "Sobrantes", "Faltantes".
    const std::vector<SelectableChoiceCard*>& cards() const { return _cards; }
    report_buttons::ActionBarButton* printButton() const { return _print; }
    report_buttons::ActionBarButton* emailButton() const { return _email; }

private:
    QCoro::Task<void> _handlePrint();
    QCoro::Task<void> _handleEmailClick();
    QCoro::Task<void> _processAndSendEmail(ClosingPreviewModel settings, QString address);
    QWidget* buildContent();
    void showSettings();
    void refresh();
    bool idleWithDates() const;
    // The six fields the report reads; the paper "A4" for an e-mail.
    ClosingPreviewModel settingsCopy(bool forEmail) const;
    void tell(const QString& text, ToastKind kind, const QString& icon = {});

    ReportsScreenDeps _deps;
    AsyncStateView* _pages;
    QLabel* _settingsError;
    CompactDateRangeRow* _dates = nullptr;
    std::vector<SelectableChoiceCard*> _cards;
    report_buttons::ActionBarButton* _email = nullptr;
    report_buttons::ActionBarButton* _print = nullptr;
    bool _printing = false;
    bool _sending = false;
};
