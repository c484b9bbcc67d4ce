/*
 * Builds a mock cash closing report out of Qt widgets on a sheet of fixed size, filled with sample
 * rows. The constructor stacks the sections from top to bottom, and the builders it calls leave in
 * `_parts` the widgets that have to be reached again later. setRecord then passes the record to
 * `_parts` and lays the sheet out again. The widget tree is built once; a later change of record
 * goes through setRecord alone and works on the same widgets.
 */
#include "presentation/screens/settings/printing/preview/a4_closing_preview_widget.h"

#include "presentation/screens/settings/printing/preview/closing_preview_sample.h"
#include "presentation/screens/settings/printing/preview/preview_box.h"
#include "presentation/screens/settings/printing/preview/preview_parts.h"
#include "presentation/screens/settings/printing/preview/preview_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace print_preview;

namespace {
const QString kClosingFamily = QStringLiteral("Open Sans");
const QColor kClosingGrey(0x75, 0x75, 0x75);
const QColor kClosingLine(0xBD, 0xBD, 0xBD);
const QColor kBoxFill(0xF5, 0xF5, 0xF5);
const QColor kBoxBorder(0xE0, 0xE0, 0xE0);

// Gives back a named container with an empty vertical layout. Callers append the title first and
// the content after it through `layout()`, and the 10 px spacing separates the two.
QWidget* section(QWidget* parent, const char* objectName) {
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return w;
}
}  // namespace

// The sheet's 794 × 1123 keeps the 210 : 297 proportion of A4. Sizes in this code are in pixels of
// that unscaled sheet.
A4ClosingPreviewWidget::A4ClosingPreviewWidget(const ClosingPreviewModel& record, QWidget* parent)
    : ScaledSheet({794, 1123}, parent), _record(record) {
    setObjectName(QStringLiteral("a4ClosingPreviewWidget"));
    auto* layout = new QVBoxLayout(sheet());
    // Margins of 48 px on both sides leave 794 − 96 = 698 px for the content.
    layout->setContentsMargins(48, 48, 48, 48);
    layout->setSpacing(22);
    layout->addWidget(_buildHeader());
    layout->addWidget(rule(sheet(), kClosingLine, 2));
    layout->addWidget(_buildSummarySection());
    layout->addWidget(_buildPaymentMethodsSection());
    layout->addWidget(_buildMovementsTableSection());

    _parts.observations = section(sheet(), "a4ClosingObservations");
    _parts.observations->layout()->addWidget(label(_parts.observations, "a4ClosingObservationsLabel",
                                                   QStringLiteral("Observaciones:"),
                                                   previewFont(kClosingFamily, 14, QFont::Bold), accent()));
    auto* box = new PreviewBox(kBoxFill, kBoxBorder, _parts.observations);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(14, 12, 14, 12);
    QLabel* text = label(box, "a4ClosingObservationsText",
                         QStringLiteral("Fin del reporte de cierre de caja (Texto de ejemplo desde configuración)."),
                         previewFont(kClosingFamily, 13, QFont::Normal, true), QColor(0x42, 0x42, 0x42));
    // Without wrapping, the label would demand the width of its whole text on one line and could
    // push the sheet's content past its margins.
    text->setWordWrap(true);
    boxLayout->addWidget(text);
    _parts.observations->layout()->addWidget(box);
    layout->addWidget(_parts.observations);

    auto* signatures = new QWidget(sheet());
    signatures->setObjectName(QStringLiteral("a4ClosingSignatures"));
    auto* row = new QHBoxLayout(signatures);
    // The 48 px top margin adds to the layout's spacing of 22, so 70 px stay free between the
    // observations and the signature row.
    row->setContentsMargins(0, 48, 0, 0);
    // Three equal stretches, before, between and after the two signatures, spread them evenly over
    // the row.
    row->addStretch();
    row->addWidget(_buildSignatureLine("a4ClosingSignatureCashier", QStringLiteral("Firma Cajero")));
    row->addStretch();
    row->addWidget(_buildSignatureLine("a4ClosingSignatureSupervisor", QStringLiteral("Firma Supervisor")));
    row->addStretch();
    layout->addWidget(signatures);
    // Takes up the height left over, so the sections keep their natural height at the top instead
    // of being pulled apart.
    layout->addStretch();
    // Has to come last: it works through `_parts`, whose pointers are filled in by the builders
    // and the steps above.
    setRecord(record);
}

// Can be called again at any time after construction. The relayout follows the update so that the
// sheet is arranged with its parts as the new record leaves them.
void A4ClosingPreviewWidget::setRecord(const ClosingPreviewModel& record) {
    _record = record;
    _parts.show(record, QStringLiteral("TU NEGOCIO S.A."));
    relayout();
}

QWidget* A4ClosingPreviewWidget::_buildHeader() {
    auto* header = new QWidget(sheet());
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);

    auto* top = new QHBoxLayout;
    auto* business = new QVBoxLayout;
    business->setSpacing(4);
    // The name, address and phone labels start out empty; setRecord runs at the end of the
    // constructor, before the widget can be shown.
    _parts.name = label(header, "a4ClosingBusinessName", {}, previewFont(kClosingFamily, 26, QFont::Bold));
    _parts.address =
        label(header, "a4ClosingBusinessAddress", {}, previewFont(kClosingFamily, 13, QFont::Normal), kClosingGrey);
    _parts.phone =
        label(header, "a4ClosingBusinessPhone", {}, previewFont(kClosingFamily, 13, QFont::Normal), kClosingGrey);
    // A long name or address wraps within its column instead of squeezing the title beside it.
    for (QLabel* line : {_parts.name, _parts.address, _parts.phone}) {
        line->setWordWrap(true);
        business->addWidget(line);
    }
    // Keeps the lines together at the top when the title column is the taller one; the title
    // column ends in a stretch for the same reason.
    business->addStretch();
    // Stretch factors 3 and 2 give the business data about three fifths of the width and the title
    // two fifths.
    top->addLayout(business, 3);
    auto* title = new QVBoxLayout;
    title->setSpacing(4);
    QLabel* heading = label(header, "a4ClosingTitle", QStringLiteral("CIERRE DE CAJA"),
                            previewFont(kClosingFamily, 22, QFont::Bold), accent());
    _parts.number = label(header, "a4ClosingNumber", QStringLiteral("Reporte #00123"),
                          previewFont(kClosingFamily, 14, QFont::Bold));
    QLabel* date =
        label(header, "a4ClosingDate", kClosingDate, previewFont(kClosingFamily, 13, QFont::Normal), kClosingGrey);
    for (QLabel* line : {heading, _parts.number, date}) {
        // This aligns the text inside its label; the alignment passed to addWidget below holds the
        // label itself, at its own width, against the right edge.
        line->setAlignment(Qt::AlignRight);
        title->addWidget(line, 0, Qt::AlignRight);
    }
    title->addStretch();
    top->addLayout(title, 2);
    layout->addLayout(top);

    _parts.info = new PreviewBox(kBoxFill, kBoxBorder, header);
    _parts.info->setObjectName(QStringLiteral("a4ClosingInfoBox"));
    auto* fields = new QHBoxLayout(_parts.info);
    fields->setContentsMargins(16, 12, 16, 12);
    _parts.cashier = _infoField("a4ClosingInfoCashier", QStringLiteral("CAJERO"), kClosingCashier);
    _parts.opening = _infoField("a4ClosingInfoOpening", QStringLiteral("APERTURA"), kOpeningTime);
    _parts.closing = _infoField("a4ClosingInfoClosing", QStringLiteral("CIERRE"), QStringLiteral("06:00 PM"));
    for (QWidget* field : {_parts.cashier, _parts.opening, _parts.closing}) {
        // _infoField creates its widget on the sheet, so the field is moved into the box that lays
        // it out.
        field->setParent(_parts.info);
        // Ignoring the width hints lets the equal stretch factors decide alone: the three fields
        // get a third each however long their texts are, and if one is hidden the other two get
        // half each.
        field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        fields->addWidget(field, 1);
    }
    layout->addWidget(_parts.info);
    return header;
}

// Only the outer widget has a name of its own. The two labels are called the same in each field,
// so a lookup has to start from the field and not from the sheet.
QWidget* A4ClosingPreviewWidget::_infoField(const char* objectName, const QString& text, const QString& value) {
    auto* field = new QWidget(sheet());
    field->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(
        label(field, "infoFieldLabel", text, previewFont(kClosingFamily, 11, QFont::Normal), kClosingGrey));
    layout->addWidget(label(field, "infoFieldValue", value, previewFont(kClosingFamily, 14, QFont::Bold)));
    return field;
}

// Here `objectName` goes to the text label and not to the returned container, unlike in _infoField
// and _buildSignatureLine.
QWidget* A4ClosingPreviewWidget::_buildSectionTitle(const char* objectName, const QString& text) {
    auto* title = new QWidget(sheet());
    auto* layout = new QVBoxLayout(title);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(label(title, objectName, text, previewFont(kClosingFamily, 15, QFont::Bold)));
    layout->addWidget(rule(title, accent(), 2));
    return title;
}

// Builds both two-column tables, and `objectName` also decides the content:
// "a4ClosingSummaryTable" gets the summary rows, while any other name gets the payment methods.
// Renaming the summary table therefore means changing the comparison below as well.
PreviewTable* A4ClosingPreviewWidget::_buildTable(const QString& objectName, bool hasHeader,
                                                  const QStringList& headerLabels, bool highlightLast) {
    auto* table =
        new PreviewTable({{3, Qt::AlignLeft}, {1.5, Qt::AlignRight}}, PreviewTable::Lines::grid, false, sheet());
    table->setObjectName(objectName);
    const QFont regular = previewFont(kClosingFamily, 13, QFont::Normal);
    const QFont bold = previewFont(kClosingFamily, 13, QFont::Bold);
    // The titles row is passed left alignment for both columns, although the amounts beneath are
    // in a right-aligned column.
    if (hasHeader)
        table->addRow(objectName + QStringLiteral("Titles"), headerLabels, {bold}, true,
                      {Qt::AlignLeft, Qt::AlignLeft});
    if (objectName == QLatin1String("a4ClosingSummaryTable")) {
        for (const SummarySample& row : summarySamples()) {
            // The row to stress is found by its label, not by its position, so changing the
            // sample's "Diferencia" text would leave the table without a bold row.
            const bool strong = highlightLast && row.sheetLabel == QLatin1String("Diferencia");
            const std::vector<QLabel*> cells =
                table->addRow(QStringLiteral("a4ClosingSummary") + QLatin1String(row.key), {row.sheetLabel, row.amount},
                              {strong ? bold : regular});
            // The cells' parent is kept as the handle for the whole row. Handles are appended in
            // the order of summarySamples, and as the table is built once there is one for each
            // sample; a second build would append them again.
            _parts.summaryRows.push_back(cells.front()->parentWidget());
        }
    } else {
        // These rows all share one object name, while the summary rows above carry their sample's
        // key in theirs.
        for (const MethodSample& method : methodSamples())
            table->addRow(QStringLiteral("a4ClosingMethod"), {method.name, method.amount}, {regular});
    }
    return table;
}

QWidget* A4ClosingPreviewWidget::_buildSummarySection() {
    _parts.summary = section(sheet(), "a4ClosingSummary");
    _parts.summary->layout()->addWidget(_buildSectionTitle("a4ClosingSummaryTitle", QStringLiteral("RESUMEN GENERAL")));
    // No titles row here, so the label list is empty; the last argument asks for the bold
    // difference row.
    _parts.summary->layout()->addWidget(_buildTable(QStringLiteral("a4ClosingSummaryTable"), false, {}, true));
    return _parts.summary;
}

QWidget* A4ClosingPreviewWidget::_buildPaymentMethodsSection() {
    _parts.methods = section(sheet(), "a4ClosingMethods");
    _parts.methods->layout()->addWidget(
        _buildSectionTitle("a4ClosingMethodsTitle", QStringLiteral("DETALLE POR MÉTODO DE PAGO")));
    // The highlight argument is left out because only the summary branch of _buildTable reads it.
    _parts.methods->layout()->addWidget(_buildTable(QStringLiteral("a4ClosingMethodsTable"), true,
                                                    {QStringLiteral("Método de Pago"), QStringLiteral("Monto")}));
    return _parts.methods;
}

QWidget* A4ClosingPreviewWidget::_buildMovementsTableSection() {
    _parts.movements = section(sheet(), "a4ClosingMovements");
    _parts.movements->layout()->addWidget(
        _buildSectionTitle("a4ClosingMovementsTitle", QStringLiteral("DETALLE DE MOVIMIENTOS DE CAJA")));
    _parts.movements->layout()->addWidget(
        _buildTable3Cols(QStringLiteral("a4ClosingMovementsTable"),
                         {QStringLiteral("Tipo"), QStringLiteral("Detalle / Motivo"), QStringLiteral("Monto")}));
    return _parts.movements;
}

// The counterpart of _buildTable for movements, with a wider middle column for the detail. It has
// a single source of rows, so here the name only identifies the table and its titles row.
PreviewTable* A4ClosingPreviewWidget::_buildTable3Cols(const QString& objectName, const QStringList& titles) {
    auto* table = new PreviewTable({{1.5, Qt::AlignLeft}, {3.5, Qt::AlignLeft}, {1.5, Qt::AlignRight}},
                                   PreviewTable::Lines::grid, false, sheet());
    table->setObjectName(objectName);
    const QFont regular = previewFont(kClosingFamily, 13, QFont::Normal);
    table->addRow(objectName + QStringLiteral("Titles"), titles, {previewFont(kClosingFamily, 13, QFont::Bold)}, true);
    for (const MovementSample& movement : movementSamples())
        table->addRow(QStringLiteral("a4ClosingMovement"), {movement.type, movement.detail, movement.amount},
                      {regular});
    return table;
}

// The line comes first and the caption below it, both in a widget that the constructor sets
// between stretches.
QWidget* A4ClosingPreviewWidget::_buildSignatureLine(const char* objectName, const QString& text) {
    auto* signature = new QWidget(sheet());
    signature->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(signature);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QWidget* line = rule(signature, Qt::black);
    // A fixed width keeps the line from growing with the row: two lines of 200 px in 698 px leave
    // about 298 px for the three stretches.
    line->setFixedWidth(200);
    layout->addWidget(line);
    QLabel* caption = label(signature, "signatureLabel", text, previewFont(kClosingFamily, 13, QFont::Normal));
    // Centres the caption under the line, as the label fills the width of the widget.
    caption->setAlignment(Qt::AlignHCenter);
    layout->addWidget(caption);
    return signature;
}
