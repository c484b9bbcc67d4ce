#pragma once
// "Centro de Reportes": the list of reports beside the chosen report's panel,
// the list moving into a drawer below 900 pixels. The report asked for by the
// route is chosen first when it is one of the hub's five; otherwise the
// custom sales report.

#include "presentation/screens/reports/reports_screen_deps.h"

#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QStackedWidget;
class SalesReportListPanel;

class ReportsHubScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 900;
    static constexpr int kHeaderHeight = 60;
    static constexpr int kDrawerWidth = 300;

    ReportsHubScreen(const ReportsScreenDeps& deps, std::optional<QString> requestedReport, QWidget* parent = nullptr);

    // "custom", "productos", "inventario", "kardex" or "utilidad".
    static QString initialReport(const std::optional<QString>& requested);

    QString selectedReportId() const { return _selectedReportId; }
    bool isNarrow() const { return _narrow; }
    bool isDrawerOpen() const;
    QWidget* currentPanel() const { return _panel; }
    SalesReportListPanel* sideList() const { return _sideList; }
    SalesReportListPanel* drawerList() const { return _drawerList; }

    void openDrawer();
    void closeDrawer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent*) override;

private:
    void select(const QString& id, bool fromDrawer);
    void showPanel();
    void applyWidth();
    void leave();

    ReportsScreenDeps _deps;
    QString _selectedReportId;
    bool _narrow = false;
    QStackedWidget* _header;
    SalesReportListPanel* _sideList;
    QWidget* _panelArea;
    QWidget* _panel = nullptr;
    QWidget* _drawer;
    SalesReportListPanel* _drawerList;
};
