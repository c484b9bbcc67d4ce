#include "presentation/screens/reports/panels/report_export_bar.h"

#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

enum class Output { email, save, print };

QCoro::Task<void> deliver(Output output, QPointer<QWidget> panel, AppContext* providers,
                          ReportExportBar::TableSource source) {
    const ReportTable t = source();
    if (output == Output::email) {
        QCoro::Task<void> sent =
            emailGenericReportPdf(t.headers, panel, *providers, t.rows, t.subtitle, t.title, t.period);
        co_await std::move(sent);
    } else if (output == Output::save) {
        QCoro::Task<void> saved =
            saveGenericReportPdfToFile(t.headers, panel, *providers, t.rows, t.subtitle, t.title, t.period);
        co_await std::move(saved);
    } else {
        QCoro::Task<ReportPrintOutcome> printed =
            ReportPrinterHelper::printReport(t.headers, panel, *providers, t.rows, t.subtitle, t.title, t.period);
        co_await std::move(printed);
    }
}

}  // namespace

ReportExportBar::ReportExportBar(QWidget* panel, AppContext& providers, QWidget* parent)
    : QWidget(parent), _panel(panel), _providers(providers) {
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
        AppContext* providers = &_providers;
        const TableSource source = _table;
        auto action = [panel, providers, source](Output output) -> ReportAction {
            return [output, panel, providers, source] { return deliver(output, panel, providers, source); };
        };
        email = action(Output::email);
        save = action(Output::save);
        print = action(Output::print);
    }
    auto* next = new ReportActionButtons(email, save, print, this);
    if (_buttons) {
        // The layout hands back the old item; it is ours to delete.
        delete layout()->replaceWidget(_buttons, next);
        _buttons->deleteLater();
        _buttons->hide();
    } else {
        layout()->addWidget(next);
    }
    _buttons = next;
}

#include "moc_report_export_bar.cpp"
