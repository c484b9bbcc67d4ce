#pragma once
// The action bar of a report panel over the table its data gives: e-mail,
// save and print through the table report output, or three disabled buttons
// while there is nothing to hand over. The buttons are made afresh with each
// offer, so every action works on the data of its own build.

#include "presentation/screens/reports/panels/report_action_buttons.h"
#include "presentation/screens/reports/panels/report_table_exports.h"
#include "presentation/screens/reports/reports_screen_deps.h"

#include <QWidget>
#include <functional>

class ReportExportBar : public QWidget {
    Q_OBJECT
public:
    // Made when an action runs, from the data the offer was made with.
    using TableSource = std::function<ReportTable()>;

    // `panel` is the screen the outputs report to.
    ReportExportBar(QWidget* panel, ReportsScreenDeps::DeliverTable deliver, QWidget* parent = nullptr);

    // None: nothing to export, the actions disabled.
    void offer(TableSource table);
    bool offered() const { return bool(_table); }
    // The table the actions would hand over; for tests.
    ReportTable table() const { return _table ? _table() : ReportTable{}; }
    ReportActionButtons* buttons() const { return _buttons; }

private:
    QWidget* _panel;
    ReportsScreenDeps::DeliverTable _deliver;
    TableSource _table;
    ReportActionButtons* _buttons = nullptr;
};
