// The report panel frame with its filter controls and action bar, the date
// picker, and the table report's two layouts rendered from their PDF.

#include "scenes.h"

#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/reports/inventory/pdf/generic_report_pdf.h"
#include "presentation/screens/reports/panels/compact_date_range_row.h"
#include "presentation/screens/reports/panels/compact_dropdown_field.h"
#include "presentation/screens/reports/panels/compact_input_field.h"
#include "presentation/screens/reports/panels/filter_section_label.h"
#include "presentation/screens/reports/panels/report_action_buttons.h"
#include "presentation/screens/reports/panels/report_panel_shell.h"
#include "presentation/screens/reports/panels/selectable_choice_card.h"
#include "presentation/widgets/common/date_picker_dialog.h"

#include <QBuffer>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollArea>
#include <QTimer>

namespace {

// Shows the report frame, the date picker and a table report with fixed sample values and no
// database. panelScene() puts the controls from filters() and an action bar into the frame, with
// the coroutine here serving as an action that ends at once. For the table report, sampleReport()
// builds a PDF and showDocument() turns its bytes into a picture, so the scene shows what the PDF
// really holds. The scenes share no state, and their widgets belong to the window they are built
// in.
QCoro::Task<void> nothing() { co_return; }

// The returned widget has no parent yet; the caller must hand it to one, as panelScene() does with
// the shell.
QWidget* filters() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new FilterSectionLabel(QStringLiteral("TIPO DE REPORTE")));
    auto* modes = new QHBoxLayout;
    modes->setSpacing(12);
    // One card is selected and the other is not, so both looks appear side by side.
    modes->addWidget(new SelectableChoiceCard(QStringLiteral("Más vendidos"), QStringLiteral("trending_up"), true, {}));
    modes->addWidget(
        new SelectableChoiceCard(QStringLiteral("Productos específicos"), QStringLiteral("inventory_2"), false, {}));
    layout->addLayout(modes);
    layout->addWidget(new FilterSectionLabel(QStringLiteral("PERÍODO")));
    // Only the start is set, which shows a filled date beside an open end.
    layout->addWidget(new CompactDateRangeRow(QDateTime(QDate(2026, 2, 13), QTime(0, 0)), std::nullopt, {}, {}));
    layout->addWidget(new FilterSectionLabel(QStringLiteral("FILTROS")));
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The 2 picks the entry with that key, "Panes dulces", not a position in the list.
    row->addWidget(new CompactDropdownField<int>(
        QStringLiteral("Categoría"), 2, {{1, QStringLiteral("Todas")}, {2, QStringLiteral("Panes dulces")}}, {}));
    row->addWidget(
        new CompactInputField(QStringLiteral("Umbral bajo"), QStringLiteral("5"), InputKeyboard::number, {}));
    layout->addLayout(row);
    auto* results = new QLabel(QStringLiteral("(resultados)"));
    results->setMinimumHeight(240);
    results->setAlignment(Qt::AlignCenter);
    layout->addWidget(results);
    return content;
}

void panelScene(QWidget& window, bool withActions) {
    // Null actions give the bar nothing to run, which is the disabled look; a coroutine that does
    // nothing is enough to count as an action.
    auto* bar = withActions ? new ReportActionButtons(nothing, nothing, nothing)
                            : new ReportActionButtons(nullptr, nullptr, nullptr);
    window.layout()->addWidget(new ReportPanelShell(
        QStringLiteral("Productos"), QStringLiteral("Más vendidos y ventas de productos elegidos"), filters(), bar));
}

// Pages count from zero, so the default is the first sheet.
void showDocument(QWidget& window, const pdf::PdfDocument& document, int page = 0) {
    // Lives on the heap under the window because the PDF document reads from it after load() is
    // called. The data must be set before opening, since QBuffer ignores setData() while open.
    auto* bytes = new QBuffer(&window);
    bytes->setData(document.toPdf());
    bytes->open(QIODevice::ReadOnly);
    auto* pdf = new QPdfDocument(&window);
    pdf->load(bytes);
    const QSizeF points = pdf->pagePointSize(page);
    // Points are 1/72 inch, so 1.5 pixels per point makes an A4 page of 595 by 842 points about
    // 893 by 1263 pixels.
    const QImage rendered = pdf->render(page, (points * 1.5).toSize());
    // The rendered page has a transparent background. Without this white sheet the label's grey
    // would show behind the text.
    QImage paper(rendered.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    // The temporary painter ends with this statement, so the image is free to be converted below.
    QPainter(&paper).drawImage(0, 0, rendered);
    auto* label = new QLabel;
    label->setPixmap(QPixmap::fromImage(paper));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("background: #9e9e9e; padding: 16px;"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(label);
    // Lets the label fill the viewport, so a page smaller than the window stays centred on grey.
    scroll->setWidgetResizable(true);
    window.layout()->addWidget(scroll);
}

pdf::PdfDocument sampleReport(const QString& paper, int rows) {
    ReportOutputSettings settings;
    settings.inventoryPaperSize = paper;
    settings.businessName = QStringLiteral("Panadería La Espiga");
    settings.address = QStringLiteral("Barrio Amón, San José");
    settings.phone = QStringLiteral("2222-3333");
    QList<QStringList> lines;
    // Every third row has no category and every fourth is marked low. Row 1 has an empty category,
    // stock 0 and "Sí"; row 4 has an empty category, stock 9 and "No".
    for (int i = 0; i < rows; ++i)
        lines.push_back({QStringLiteral("Producto %1").arg(i + 1), i % 3 ? QStringLiteral("Panes") : QString(),
                         QString::number(i * 3), i % 4 ? QStringLiteral("No") : QStringLiteral("Sí")});
    // One cell against four headings, to show how the table copes with a short row. It comes on
    // top of the count, so 40 rows make 41 lines.
    lines.push_back({QStringLiteral("Fila corta")});
    return buildReportDocument(
        settings,
        {QStringLiteral("Producto"), QStringLiteral("Categoría"), QStringLiteral("Stock"), QStringLiteral("Bajo")},
        lines, QStringLiteral("Generado el 14/03/2026 10:00"), QStringLiteral("Reporte de Inventario"));
}

}  // namespace

std::vector<Scene> reportScenes() {
    return {
        {QStringLiteral("report:panel"), QStringLiteral("the report frame with filters and its action bar"),
         [](QWidget& w) { panelScene(w, true); }},
        {QStringLiteral("report:panel-disabled"), QStringLiteral("the report frame with an action bar of no actions"),
         [](QWidget& w) { panelScene(w, false); }},
        {QStringLiteral("report:date-picker"), QStringLiteral("the date picker over a window, March 2026"),
         [](QWidget& w) {
             // The host is in no layout, so it is sized by hand to the window.
             auto* host = new DialogHost(nullptr, &w);
             host->setGeometry(w.rect());
             // The window is not shown during the build, so the picker waits for the event loop.
             // With host as the timer's context, the call is dropped if the host is gone by then.
             QTimer::singleShot(0, host, [host] {
                 DatePickerRequest request;
                 request.first = QDate(2020, 1, 1);
                 // Falls in the middle of the month on show, so March has days inside the range
                 // and days past its end.
                 request.last = QDate(2026, 3, 14);
                 request.initial = QDate(2026, 3, 5);
                 showDatePicker(host->parentWidget(), request);
             });
         }},
        {QStringLiteral("ticket:report-a4"), QStringLiteral("a table report on A4, its first sheet"),
         [](QWidget& w) { showDocument(w, sampleReport(QStringLiteral("A4"), 40)); }},
        {QStringLiteral("ticket:report-roll"), QStringLiteral("a table report on a 58 mm roll"),
         [](QWidget& w) { showDocument(w, sampleReport(QStringLiteral("58mm"), 3)); }},
    };
}
