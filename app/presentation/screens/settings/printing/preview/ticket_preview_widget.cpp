/*
 * Builds a sample invoice once as a column of Qt labels and a table, then restyles those same
 * widgets for every new design. The constructor creates the header, sale block, table, totals and
 * footer from top to bottom and ends with setRecord, which fills in the texts, hides what the
 * design switches off and sizes the header to the roll. Because setRecord dereferences the stored
 * widget pointers, the builders must have run before it. The widgets are owned by their Qt
 * parents, so nothing here is deleted by hand.
 */
#include "presentation/screens/settings/printing/preview/ticket_preview_widget.h"

#include "presentation/screens/settings/printing/preview/preview_parts.h"
#include "presentation/screens/settings/printing/preview/preview_table.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace print_preview;

namespace {
const QColor kTicketInk(0x21, 0x21, 0x21);
const QColor kTicketGrey(0x9E, 0x9E, 0x9E);
const QColor kTicketRed(0xFF, 0x17, 0x44);
// 34 horizontal box-drawing characters; separator() keeps this length from dictating the width of
// the strip.
const QString kTicketSeparator = QString(34, QChar(0x2500));
}  // namespace

TicketPreviewWidget::TicketPreviewWidget(const BillingPreviewModel& record, const QString& format, QWidget* parent)
    : RollStrip(parent), _record(record), _format(format) {
    setObjectName(QStringLiteral("ticketPreviewWidget"));
    QVBoxLayout* layout = stripLayout();
    _headerPlace = new QHBoxLayout;
    _headerPlace->setContentsMargins(0, 0, 0, 0);
    // The stretches sit at index 0 and 2 with the header between them at index 1. setRecord
    // addresses them by these numbers, so an item added here would shift the alignment logic.
    _headerPlace->addStretch();
    _headerPlace->addWidget(_buildHeader());
    _headerPlace->addStretch();
    layout->addLayout(_headerPlace);
    layout->addWidget(separator());
    layout->addWidget(_buildSaleBlock());
    layout->addWidget(separator());
    layout->addWidget(_buildTable(1.0));
    layout->addWidget(separator());
    _subtotal = _buildTotal("ticketTotalSubtotal", QStringLiteral("Subtotal"), 15.85, 1.0);
    _iva = _buildTotal("ticketTotalIva", QStringLiteral("IVA (13%)"), 2.06, 1.0);
    _discount = _buildTotal("ticketTotalDiscount", QStringLiteral("Descuento"), -1.2, 1.0, false, kTicketRed);
    // The grand total is created inside the list and not stored, because no setting hides it; the
    // other three are kept so that setRecord can switch them.
    for (QWidget* total :
         {_subtotal, _iva, _discount, _buildTotal("ticketTotal", QStringLiteral("TOTAL"), 17.41, 1.0, true)})
        layout->addWidget(total);
    layout->addWidget(separator());
    // The text stays empty here because setRecord supplies either the design's message or the
    // default one.
    _footer = line("ticketFooter", {}, 13, QFont::Bold, strip());
    _footer->setAlignment(Qt::AlignHCenter);
    _footer->setWordWrap(true);
    layout->addWidget(_footer);
    // The initialiser list has already stored the real format, so without this reset setRecord
    // would find it unchanged and skip setRoll.
    _format = QStringLiteral("\n");  // so that the first format applies
    setRecord(record, format);
}

void TicketPreviewWidget::setRecord(const BillingPreviewModel& record, const QString& format) {
    _record = record;
    showBusiness(_name, _address, _phone, record.businessName, record.address, record.phone,
                 QStringLiteral("TU NEGOCIO"));
    // The block sits by the rule as a whole; its lines start at its left
    // edge, and a wrapped line follows the rule.
    const BlockAlignment rule = blockAlignment(record.alignment);
    // Two equal stretches centre the block. With left the first stretch drops to 0 and the second
    // takes the free space, and with right it is the other way round.
    _headerPlace->setStretch(0, rule == BlockAlignment::left ? 0 : 1);
    _headerPlace->setStretch(2, rule == BlockAlignment::right ? 0 : 1);
    // Row 0 holds the titles because _buildTable adds them first. Columns 1 and 2 are quantity and
    // unit price; product and total have no switch.
    _table->row(0)->setVisible(record.showColumnHeaders);
    _table->setColumnVisible(1, record.showQuantity);
    _table->setColumnVisible(2, record.showUnitPrice);
    _subtotal->setVisible(record.showSubtotal);
    _iva->setVisible(record.showIva);
    _discount->setVisible(record.showDiscount);
    _footer->setText(record.footerMessage.isEmpty() ? QStringLiteral("¡GRACIAS POR SU COMPRA!") : record.footerMessage);
    // The roll is set before the header is measured, since the available room is read from the
    // strip's width and margins just below.
    if (format != _format) {
        _format = format;
        const RollGeometry geometry = rollGeometry(format);
        setRoll(geometry);
    }
    // The header block is as wide as its longest line, within the strip. A
    // line that fits hugs its text from the block's left edge; a longer one
    // spans the block, wraps and follows the alignment.
    const QMargins margins = stripLayout()->contentsMargins();
    // Clamped at 0 so that margins wider than the strip cannot give a negative width.
    const int room = std::max(strip()->width() - margins.left() - margins.right(), 0);
    int widest = 0;
    for (QLabel* l : {_name, _phone, _address, _number}) {
        // Measured with the label's current font, so texts and fonts must be in place by now. With
        // a room of 200, a line measuring 150 fits and stays on one row, while one of 260 wraps;
        // the block then becomes max(150, min(260, 200)) = 200 wide.
        const int advance = l->fontMetrics().horizontalAdvance(l->text()) + 4;
        const bool fits = advance <= room;
        // A wrapping label picks a narrower shape of its own, so only a long line wraps.
        l->setWordWrap(!fits);
        // An empty alignment lets the label fill the full width of the block, which a wrapped line
        // needs for its own text alignment to show.
        _header->layout()->setAlignment(l, fits ? Qt::AlignLeft : Qt::Alignment());
        l->setAlignment(fits ? Qt::AlignLeft : horizontal(rule));
        // isHidden is used because isVisible is also false while the window has not been shown
        // yet, as during construction; the width would then come out as 0.
        if (!l->isHidden()) widest = std::max(widest, std::min(advance, room));
    }
    _header->setFixedWidth(widest);
    // Runs even when the format is unchanged, because new texts and hidden lines can alter the
    // height as well.
    relayout();
}

QLabel* TicketPreviewWidget::line(const char* objectName, const QString& text, double size, int weight, QWidget* parent,
                                  const QColor& color, bool italic) {
    return scaledLine(parent, objectName, text, size, weight, color, italic);
}

// Makes a new label on each call, since one widget cannot occupy several places in a layout.
QWidget* TicketPreviewWidget::separator() {
    QLabel* l = line("ticketSeparator", kTicketSeparator, 12, QFont::Normal, strip(), kTicketGrey);
    l->setAlignment(Qt::AlignHCenter);
    // With the Ignored policy the long rule takes whatever width the strip offers and does not
    // push it wider.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return l;
}

// Creates the four header labels in printing order. The business lines start empty, and setRecord
// later replaces the wrapping and alignment chosen here once it can compare each text with the
// roll.
QWidget* TicketPreviewWidget::_buildHeader() {
    _header = new QWidget(strip());
    _header->setObjectName(QStringLiteral("ticketHeader"));
    auto* layout = new QVBoxLayout(_header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    _name = line("ticketBusinessName", {}, 18, QFont::ExtraBold, _header);
    _phone = line("ticketBusinessPhone", {}, 12, QFont::Normal, _header);
    _address = line("ticketBusinessAddress", {}, 12, QFont::Normal, _header);
    _number = line("ticketInvoiceNumber", kInvoiceNumber, 12, QFont::Bold, _header);
    // Each line as wide as its text, from the block's left edge; only a
    // wrapped line spans the block and follows the alignment.
    for (QLabel* l : {_name, _phone, _address, _number}) {
        l->setWordWrap(true);
        layout->addWidget(l, 0, Qt::AlignLeft);
    }
    return _header;
}

QWidget* TicketPreviewWidget::_buildSaleBlock() {
    auto* block = new QWidget(strip());
    block->setObjectName(QStringLiteral("ticketSaleBlock"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(
        line("ticketSaleDate", kSampleDate + QStringLiteral("   Hora: 10:32 AM"), 12, QFont::Normal, block));
    layout->addWidget(
        line("ticketSaleCustomer", QStringLiteral("Cliente: ") + kSampleCustomer, 12, QFont::Normal, block));
    layout->addWidget(line("ticketSaleCashier", QStringLiteral("Cajero: admin"), 12, QFont::Normal, block));
    auto* payment = new QHBoxLayout;
    payment->setSpacing(0);
    payment->addWidget(
        line("ticketPaymentKey", QStringLiteral("Método de pago: "), 12, QFont::ExtraBold, block, Qt::black));
    payment->addWidget(line("ticketPaymentValue", QStringLiteral("Efectivo + Tarjeta"), 12, QFont::Normal, block));
    payment->addStretch();
    layout->addLayout(payment);
    // Must follow the last label, as it reaches only those already parented to the block, the
    // payment pair included.
    for (QLabel* l : block->findChildren<QLabel*>()) l->setWordWrap(true);
    return block;
}

QWidget* TicketPreviewWidget::_buildTable(double scale) {
    // setRecord hides columns by index, so the order product, quantity, price, total has to stay
    // as it is.
    _table = new PreviewTable({{4, Qt::AlignLeft}, {2, Qt::AlignHCenter}, {3, Qt::AlignHCenter}, {3, Qt::AlignRight}},
                              PreviewTable::Lines::none, false, strip());
    _table->setObjectName(QStringLiteral("ticketTable"));
    // The titles keep the screen's own text style.
    const QFont titles = QApplication::font();
    _table->addRow(
        QStringLiteral("ticketTableTitles"),
        {QStringLiteral("Producto"), QStringLiteral("Cant"), QStringLiteral("Precio"), QStringLiteral("Total")},
        {titles}, true);
    // Takes the first two sample lines without checking the size, so sampleLines() must hold at
    // least two.
    const auto& lines = sampleLines();
    for (size_t i = 0; i < 2; ++i) {
        const SampleLine& sample = lines[i];
        std::vector<QLabel*> cells = _table->addRow(
            QStringLiteral("ticketTableLine"),
            {sample.name, quantityText(sample.quantity), amountText(sample.unitPrice), lineAmountText(sample)},
            {courier(12 * scale, QFont::Normal)});
        // The base size 12 passed here has to match the one used for the cell's font above.
        for (QLabel* cell : cells) keepScaled(cell, 12, QFont::Normal);
    }
    return _table;
}

QWidget* TicketPreviewWidget::_buildTotal(const char* objectName, const QString& text, double amount, double, bool bold,
                                          const QColor& color) {
    // Callers that give no colour pass an invalid QColor, which falls back to the normal ink; only
    // the discount brings its own.
    QLabel* l = line(objectName, text + QStringLiteral(": ") + amountText(amount), 13,
                     bold ? QFont::ExtraBold : QFont::Medium, strip(), color.isValid() ? color : kTicketInk);
    l->setAlignment(Qt::AlignRight);
    return l;
}
