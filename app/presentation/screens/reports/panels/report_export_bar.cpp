/*
 * Gives a report panel fresh action buttons each time its data changes. `offer` keeps the table
 * source, wraps it in one action per output and puts a new row of buttons in the place of the old
 * one; the constructor offers nothing, so the bar starts disabled.
 */
#include "presentation/screens/reports/panels/report_export_bar.h"

#include <QPointer>
#include <QVBoxLayout>

ReportExportBar::ReportExportBar(QWidget* panel, ReportsScreenDeps::DeliverTable deliver, QWidget* parent)
    : QWidget(parent), _panel(panel), _deliver(std::move(deliver)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    offer({});
}

void ReportExportBar::offer(TableSource table) {
    _table = std::move(table);
    ReportAction email;
    ReportAction save;
    ReportAction print;
    if (_table) {
        const QPointer<QWidget> panel(_panel);
        const ReportsScreenDeps::DeliverTable deliver = _deliver;
        const TableSource source = _table;
        // The actions hold their own copies, so a later offer does not change them. The table is
        // built only when an action runs, and a panel deleted by then reads as null.
        auto action = [panel, deliver, source](ReportTableOutput output) -> ReportAction {
            return [output, panel, deliver, source] { return deliver(output, source(), panel); };
        };
        email = action(ReportTableOutput::email);
        save = action(ReportTableOutput::save);
        print = action(ReportTableOutput::print);
    }
    auto* next = new ReportActionButtons(email, save, print, this);
    if (_buttons) {
        // The layout hands back the old item; it is ours to delete.
        delete layout()->replaceWidget(_buttons, next);
        // Deleted later, so that an offer made from within a handler of the old buttons does not
        // destroy them in mid-call.
        _buttons->deleteLater();
        _buttons->hide();
    } else {
        layout()->addWidget(next);
    }
    _buttons = next;
}

#include "moc_report_export_bar.cpp"
