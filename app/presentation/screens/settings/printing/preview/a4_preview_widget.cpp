/*
 * Builds the invoice sheet once, from top to bottom, and afterwards changes it without rebuilding.
 * The constructor stacks header, customer box, item table, totals and footer into the sheet
 * supplied by the base class, and the builders keep pointers to the parts a design can alter.
 * setRecord then puts the record's texts and switches into those parts and finishes with relayout,
 * so it relies on the builders having run. The sale stays fixed: item lines come from sampleLines,
 * and the totals are constant texts that no switch recalculates.
 */
#include "presentation/screens/settings/printing/preview/a4_preview_widget.h"

#include "presentation/screens/settings/printing/preview/preview_box.h"
#include "presentation/screens/settings/printing/preview/preview_parts.h"
#include "presentation/screens/settings/printing/preview/preview_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace print_preview;

namespace {
const QString kA4Family = QStringLiteral("Open Sans");
const QColor kA4Grey(0x75, 0x75, 0x75);
const QColor kA4Line(0xBD, 0xBD, 0xBD);
const QColor kA4Red(0xD3, 0x2F, 0x2F);
}  // namespace

// The 800 by 1130 sheet comes close to A4's ratio of height to width: 1.4125 against 1.414.
A4PreviewWidget::A4PreviewWidget(const BillingPreviewModel& record, QWidget* parent)
    : ScaledSheet({800, 1130}, parent), _record(record) {
    setObjectName(QStringLiteral("a4PreviewWidget"));
    auto* layout = new QVBoxLayout(sheet());
    layout->setContentsMargins(48, 48, 48, 48);
    layout->setSpacing(24);
    layout->addWidget(_buildHeader());
    layout->addWidget(_buildInfoSection());
    layout->addWidget(_buildDetailTable());
    layout->addWidget(_buildTotalsSection());
    layout->addWidget(_buildFooter());
    // Takes up the spare height below the footer, so hiding rows moves the later blocks up instead
    // of spreading them over the sheet.
    layout->addStretch();
    // Must follow the builders, since setRecord dereferences the pointers they set. They also
    // leave the business lines and the footer empty, and this call gives them their first texts.
    setRecord(record);
}

// Can be called repeatedly: it creates no widgets and sets each switchable part again from the
// record, so nothing lingers from the previous one.
void A4PreviewWidget::setRecord(const BillingPreviewModel& record) {
    _record = record;
    showBusiness(_name, _address, _phone, record.businessName, record.address, record.phone,
                 QStringLiteral("TU NEGOCIO S.A."));
    const Qt::Alignment align = horizontal(blockAlignment(record.alignment));
    // The lines span the sheet, so wrapped texts keep their height; the text
    // alignment places the block.
    for (QLabel* line : {_name, _address, _phone}) line->setAlignment(align);
    // Row 0 is the title row because _buildDetailTable adds it before the sample lines.
    _table->row(0)->setVisible(record.showColumnHeaders);
    // The indexes follow the column order in _buildDetailTable: 1 is the quantity, 2 the unit
    // price. The product and amount columns have no switch, so at least two columns remain.
    _table->setColumnVisible(1, record.showQuantity);
    _table->setColumnVisible(2, record.showUnitPrice);
    // Hiding a row leaves the total as it is: with the discount hidden, the sheet still reads
    // 17.41.
    _subtotal->setVisible(record.showSubtotal);
    _iva->setVisible(record.showIva);
    _discount->setVisible(record.showDiscount);
    // An empty message gets a default thank-you text, so the footer line is not blank for a design
    // without one.
    _footer->setText(record.footerMessage.isEmpty() ? QStringLiteral("¡Gracias por su compra!") : record.footerMessage);
    relayout();
}

// Hidden columns are left out, so the result has two to four entries. With everything shown it is
// 4, 1.5, 2, 2.
std::vector<double> A4PreviewWidget::columnShares() const { return _table->shownShares(); }

QWidget* A4PreviewWidget::_buildHeader() {
    auto* header = new QWidget(sheet());
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    _businessBlock = new QVBoxLayout;
    _businessBlock->setSpacing(4);
    // The three business labels start empty and wrap, so a long name or address grows downwards
    // within the sheet's width.
    _name = label(header, "a4BusinessName", {}, previewFont(kA4Family, 28, QFont::Black));
    _name->setWordWrap(true);
    _address = label(header, "a4BusinessAddress", {}, previewFont(kA4Family, 14, QFont::Normal), kA4Grey);
    _address->setWordWrap(true);
    _phone = label(header, "a4BusinessPhone", {}, previewFont(kA4Family, 14, QFont::Normal), kA4Grey);
    _phone->setWordWrap(true);
    for (QLabel* line : {_name, _address, _phone}) _businessBlock->addWidget(line);
    layout->addLayout(_businessBlock);

    auto* titleRow = new QHBoxLayout;
    // Aligned to the top so the title starts level with the invoice number, not centred against
    // the two lines on the right.
    titleRow->addWidget(label(header, "a4InvoiceTitle", QStringLiteral("FACTURA DE VENTA"),
                              previewFont(kA4Family, 22, QFont::ExtraBold), accent()),
                        0, Qt::AlignTop);
    titleRow->addStretch();
    auto* numbers = new QVBoxLayout;
    numbers->setSpacing(2);
    QLabel* number = label(header, "a4InvoiceNumber", kInvoiceNumber, previewFont(kA4Family, 14, QFont::Bold));
    QLabel* date = label(header, "a4InvoiceDate", kSampleDate, previewFont(kA4Family, 13, QFont::Normal), kA4Grey);
    for (QLabel* line : {number, date}) {
        // Aligns the text inside the label; the alignment given to addWidget places the label
        // itself at the right edge of the column.
        line->setAlignment(Qt::AlignRight);
        numbers->addWidget(line, 0, Qt::AlignRight);
    }
    titleRow->addLayout(numbers);
    layout->addLayout(titleRow);
    layout->addWidget(rule(header, kA4Line, 2));
    return header;
}

QWidget* A4PreviewWidget::_buildInfoSection() {
    auto* box = new PreviewBox(QColor(0xF5, 0xF5, 0xF5), QColor(0xE0, 0xE0, 0xE0), sheet());
    box->setObjectName(QStringLiteral("a4InfoSection"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(16, 14, 16, 14);
    // Both columns get stretch 1, which shares the box width between them.
    layout->addWidget(_infoColumn({{QStringLiteral("Cliente"), kSampleCustomer},
                                   {QStringLiteral("Identificación"), QStringLiteral("0102030405")}}),
                      1);
    layout->addWidget(_infoColumn({{QStringLiteral("Cajero"), QStringLiteral("admin")},
                                   {QStringLiteral("Método de pago"), QStringLiteral("Efectivo + Tarjeta")}},
                                  true),
                      1);
    return box;
}

// The side that gets the stretch decides the alignment: after the value it pushes the pair left,
// before the key it pushes the pair right. Key and value are separate labels so that only the key
// is bold.
QWidget* A4PreviewWidget::_infoColumn(const std::vector<std::pair<QString, QString>>& lines, bool alignRight) {
    auto* column = new QWidget(sheet());
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (const auto& [key, value] : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        if (alignRight) row->addStretch();
        row->addWidget(label(column, "a4InfoKey", key + QStringLiteral(": "), previewFont(kA4Family, 13, QFont::Bold)));
        row->addWidget(label(column, "a4InfoValue", value, previewFont(kA4Family, 13, QFont::Normal)));
        if (!alignRight) row->addStretch();
        layout->addLayout(row);
    }
    return column;
}

QWidget* A4PreviewWidget::_buildDetailTable() {
    // The numbers are relative width shares. The true argument makes them positional: without the
    // quantity column, the unit price takes share 1.5 and the amount takes 2.
    _table = new PreviewTable({{4, Qt::AlignLeft}, {1.5, Qt::AlignHCenter}, {2, Qt::AlignRight}, {2, Qt::AlignRight}},
                              PreviewTable::Lines::rules, true, sheet());
    _table->setObjectName(QStringLiteral("a4DetailTable"));
    // _th: titles in bold; _td: the amount in bold.
    const QFont th = previewFont(kA4Family, 13, QFont::Bold);
    const QFont td = previewFont(kA4Family, 13, QFont::Normal);
    // The single font serves all four titles, because addRow reuses the last font for the
    // remaining cells. The final true marks the row as a title, which gives it the grey band.
    _table->addRow(
        QStringLiteral("a4DetailTitles"),
        {QStringLiteral("Producto"), QStringLiteral("Cant."), QStringLiteral("P. Unitario"), QStringLiteral("Importe")},
        {th}, true);
    // The amount is computed from the line, as in 3 × 1.25 = 3.75, so changing a sample quantity
    // or price changes it too.
    for (const SampleLine& line : sampleLines())
        _table->addRow(QStringLiteral("a4DetailLine"),
                       {line.name, quantityText(line.quantity), amountText(line.unitPrice), lineAmountText(line)},
                       {td, td, td, th});
    return _table;
}

QWidget* A4PreviewWidget::_buildTotalsSection() {
    auto* holder = new QWidget(sheet());
    auto* outer = new QHBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    // The leading stretch pushes the fixed-width box to the right edge of the sheet.
    outer->addStretch();
    auto* box = new PreviewBox(QColor(0xFA, 0xFA, 0xFA), QColor(0xE0, 0xE0, 0xE0), holder);
    box->setObjectName(QStringLiteral("a4TotalsSection"));
    box->setFixedWidth(300);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(6);
    // The constants agree with one another: 13% of 15.85 is 2.06, and 15.85 + 2.06 - 0.50 = 17.41.
    // Change them together.
    _subtotal = _totalRow("a4TotalSubtotal", QStringLiteral("Subtotal"), QStringLiteral("15.85"));
    _iva = _totalRow("a4TotalIva", QStringLiteral("IVA (13%)"), QStringLiteral("2.06"));
    _discount = _totalRow("a4TotalDiscount", QStringLiteral("Descuento"), QStringLiteral("-0.50"), kA4Red);
    for (QWidget* row : {_subtotal, _iva, _discount}) {
        // _totalRow creates its row under the sheet, so the row is moved to the box that lays it
        // out and owns it from here on.
        row->setParent(box);
        layout->addWidget(row);
    }
    QWidget* divider = rule(box, kA4Line);
    divider->setObjectName(QStringLiteral("a4TotalsDivider"));
    layout->addWidget(divider);
    // Not kept in a member, since no switch hides the total.
    QWidget* total =
        _totalRow("a4TotalToPay", QStringLiteral("TOTAL A PAGAR"), QStringLiteral("17.41"), accent(), true);
    total->setParent(box);
    layout->addWidget(total);
    outer->addWidget(box);
    return holder;
}

QWidget* A4PreviewWidget::_totalRow(const char* objectName, const QString& text, const QString& amount,
                                    const QColor& color, bool isTotal) {
    auto* row = new QWidget(sheet());
    row->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QFont f = isTotal ? previewFont(kA4Family, 17, QFont::ExtraBold) : previewFont(kA4Family, 13, QFont::Normal);
    layout->addWidget(label(row, "totalLabel", text, f));
    layout->addStretch();
    // The default colour argument is an invalid QColor, which stands for the usual near-black
    // text.
    layout->addWidget(label(row, "totalAmount", amount, f, color.isValid() ? color : QColor(0x21, 0x21, 0x21)));
    return row;
}

QWidget* A4PreviewWidget::_buildFooter() {
    auto* footer = new QWidget(sheet());
    auto* layout = new QVBoxLayout(footer);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(rule(footer, kA4Line));
    // Left empty here; setRecord supplies the text. Wrapping lets a long message run over several
    // lines.
    _footer = label(footer, "a4Footer", {}, previewFont(kA4Family, 14, QFont::Normal, true), kA4Grey);
    _footer->setAlignment(Qt::AlignHCenter);
    _footer->setWordWrap(true);
    layout->addWidget(_footer);
    return footer;
}
