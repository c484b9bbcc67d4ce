/*
 * Fills the receipt strip with the mock-up of a cash closing report, using sample figures. The
 * constructor builds the blocks once, from header to signature, and stores the widgets that depend
 * on the record in `_parts`. `setRecord` then applies a record through `_parts.show`, refits the
 * roll if the format changed, and lays the strip out again. Text lines are made by `line`, which
 * registers them with `RollStrip` so that they follow the roll's scale; the dashed separators stay
 * out of that.
 */
#include "presentation/screens/settings/printing/preview/ticket_closing_preview_widget.h"

#include "presentation/screens/settings/printing/preview/closing_preview_sample.h"
#include "presentation/screens/settings/printing/preview/preview_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace print_preview;

namespace {
const QColor kClosingInk(0x21, 0x21, 0x21);
const QColor kClosingTicketGrey(0x9E, 0x9E, 0x9E);
const QColor kDarkGrey(0x61, 0x61, 0x61);
const QColor kViolet(0x7C, 0x4D, 0xFF);
// A fixed count of dashes, not worked out from the roll; `separator` lets the strip cut off what
// does not fit.
const QString kClosingSeparator = QString(45, QLatin1Char('-'));
}  // namespace

// `_format` starts as a lone newline, unlike the format names the preview section passes, so the
// first `setRecord` sees a change and sets the roll's width and fonts.
TicketClosingPreviewWidget::TicketClosingPreviewWidget(const ClosingPreviewModel& record, const QString& format,
                                                       QWidget* parent)
    : RollStrip(parent), _record(record), _format(QStringLiteral("\n")) {
    setObjectName(QStringLiteral("ticketClosingPreviewWidget"));
    QVBoxLayout* layout = stripLayout();
    layout->setSpacing(0);
    // A braced list is evaluated from left to right, so the blocks are both created and placed in
    // this order. All of them must exist before `setRecord`, because `_parts` points into them.
    for (QWidget* part : {_buildHeader(1.0), _buildDatosDelCierre(1.0), _buildResumenGeneral(1.0),
                          _buildDetalleMetodos(1.0), _buildDetalleMovimientos(1.0), _buildObservaciones(1.0)})
        layout->addWidget(part);
    QLabel* signature = line(strip(), "ticketClosingSignature", QStringLiteral("Firma Responsable"), 12, QFont::Normal);
    signature->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Leaves blank room above the caption, as for a signature by hand.
    layout->addSpacing(28);
    layout->addWidget(signature);
    setRecord(record, format);
}

void TicketClosingPreviewWidget::setRecord(const ClosingPreviewModel& record, const QString& format) {
    _record = record;
    _parts.show(record, QStringLiteral("NOMBRE DEL NEGOCIO"));
    // Typing in the editor normally leaves the format alone, so the fonts and the width are
    // touched only on a change of roll.
    if (format != _format) {
        _format = format;
        const RollGeometry geometry = rollGeometry(format);
        setRoll(geometry);
    }
    // Needed even after `setRoll`: with the same format, or a new one of equal width, nothing else
    // would measure the changed texts again.
    relayout();
}

// Goes through `scaledLine`, so `size` is the base size before the text scale, not the final one.
QLabel* TicketClosingPreviewWidget::line(QWidget* parent, const char* objectName, const QString& text, double size,
                                         int weight, const QColor& color, bool italic) {
    return scaledLine(parent, objectName, text, size, weight, color, italic);
}

// An empty section owned by the strip, with its own vertical layout. Callers add to it through
// `layout()`, so the layout has to be set here.
QWidget* TicketClosingPreviewWidget::block(const char* objectName) {
    auto* w = new QWidget(strip());
    w->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    return w;
}

// Fixed size, never scaled and never wrapped: on a narrow strip the ends are cut off.
QLabel* TicketClosingPreviewWidget::separator(QWidget* parent) {
    // Made with `label` rather than `line`, so the font is not registered and `setRoll` leaves it
    // alone.
    QFont f = courier(12, QFont::Normal);
    // One pixel less between the characters draws the dashes closer, towards an unbroken line.
    f.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    QLabel* l = label(parent, "ticketClosingSeparator", kClosingSeparator, f, kClosingTicketGrey);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    l->setWordWrap(false);
    // Ignoring the width hint keeps the long row of dashes from demanding more width than the
    // strip has.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setContentsMargins(0, 6, 0, 6);
    return l;
}

QWidget* TicketClosingPreviewWidget::_buildHeader(double) {
    QWidget* header = block("ticketClosingHeader");
    // Name, address and phone start empty here; the constructor's first `setRecord` passes the
    // record to `_parts` once the blocks are complete.
    _parts.name = line(header, "ticketClosingBusinessName", {}, 17, QFont::ExtraBold);
    _parts.address = line(header, "ticketClosingBusinessAddress", {}, 12, QFont::Normal);
    _parts.phone = line(header, "ticketClosingBusinessPhone", {}, 12, QFont::Normal);
    QLabel* title = line(header, "ticketClosingTitle", QStringLiteral("REPORTE DE CIERRE"), 14, QFont::Bold, kViolet);
    _parts.number = line(header, "ticketClosingNumber", QStringLiteral("# 000123"), 12, QFont::Bold);
    QLabel* date = line(header, "ticketClosingDate", kClosingDate, 12, QFont::Normal);
    for (QLabel* l : {_parts.name, _parts.address, _parts.phone, title, _parts.number, date}) {
        l->setAlignment(Qt::AlignHCenter);
        // Long names and addresses break onto further lines, because the strip's width is fixed
        // and cannot grow with them.
        l->setWordWrap(true);
        header->layout()->addWidget(l);
    }
    // The separator belongs to the block, here and in the sections below, so hiding a block takes
    // its dashes with it.
    header->layout()->addWidget(separator(header));
    return header;
}

QWidget* TicketClosingPreviewWidget::_buildDatosDelCierre(double scale) {
    _parts.info = block("ticketClosingData");
    _parts.cashier = _simpleLine(_parts.info, "ticketClosingCashier", QStringLiteral("Cajero"), kClosingCashier, scale);
    _parts.opening = _simpleLine(_parts.info, "ticketClosingStart", QStringLiteral("Inicio"), kOpeningTime, scale);
    _parts.closing =
        _simpleLine(_parts.info, "ticketClosingEnd", QStringLiteral("Fin"), QStringLiteral("08:00 PM"), scale);
    // The rows are kept one by one in `_parts` as well as in the block, so each can be reached
    // without searching by object name.
    for (QWidget* row : {_parts.cashier, _parts.opening, _parts.closing}) _parts.info->layout()->addWidget(row);
    _parts.info->layout()->addWidget(separator(_parts.info));
    return _parts.info;
}

QWidget* TicketClosingPreviewWidget::_buildResumenGeneral(double scale) {
    _parts.summary = block("ticketClosingSummary");
    _parts.summary->layout()->addWidget(
        line(_parts.summary, "ticketClosingSummaryTitle", QStringLiteral("RESUMEN GENERAL"), 13, QFont::Bold));
    for (const SummarySample& row : summarySamples()) {
        // The difference row is recognised by the member pointer of its sample, not by its label,
        // so the label can change freely. Only this row gets an extra bold amount in pure black.
        const bool difference = row.shown == &ClosingPreviewModel::showDifference;
        QWidget* w = _simpleLine(_parts.summary, "ticketClosingSummaryRow", row.rollLabel, row.amount, scale,
                                 difference, difference ? QColor(Qt::black) : QColor());
        // Replaces the shared name given just above with one ending in the sample's key, so that
        // each summary row can be found by name.
        w->setObjectName(QStringLiteral("ticketClosingSummary") + QLatin1String(row.key));
        // Appended in the order of `summarySamples()`, so entry i belongs to sample i; keep the
        // two in step when changing this loop.
        _parts.summaryRows.push_back(w);
        _parts.summary->layout()->addWidget(w);
    }
    _parts.summary->layout()->addWidget(separator(_parts.summary));
    return _parts.summary;
}

QWidget* TicketClosingPreviewWidget::_buildDetalleMetodos(double scale) {
    _parts.methods = block("ticketClosingMethods");
    _parts.methods->layout()->addWidget(
        line(_parts.methods, "ticketClosingMethodsTitle", QStringLiteral("MÉTODOS DE PAGO"), 13, QFont::Bold));
    for (const MethodSample& method : methodSamples())
        _parts.methods->layout()->addWidget(
            _simpleLine(_parts.methods, "ticketClosingMethod", method.name, method.amount, scale));
    _parts.methods->layout()->addWidget(separator(_parts.methods));
    return _parts.methods;
}

QWidget* TicketClosingPreviewWidget::_buildDetalleMovimientos(double scale) {
    _parts.movements = block("ticketClosingMovements");
    _parts.movements->layout()->addWidget(
        line(_parts.movements, "ticketClosingMovementsTitle", QStringLiteral("DETALLE MOVIMIENTOS"), 13, QFont::Bold));
    for (const MovementSample& movement : movementSamples())
        _parts.movements->layout()->addWidget(
            _buildMovementRow(_parts.movements, movement.type, movement.detail, movement.amount, scale));
    _parts.movements->layout()->addWidget(separator(_parts.movements));
    return _parts.movements;
}

// A movement takes two lines: type and amount at opposite ends, and the smaller grey detail under
// them.
QWidget* TicketClosingPreviewWidget::_buildMovementRow(QWidget* parent, const QString& type, const QString& detail,
                                                       const QString& amount, double) {
    auto* movement = new QWidget(parent);
    movement->setObjectName(QStringLiteral("ticketClosingMovement"));
    auto* layout = new QVBoxLayout(movement);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(line(movement, "movementType", type, 12, QFont::Medium));
    // The stretch takes the spare width and pushes the amount to the right edge.
    top->addStretch();
    top->addWidget(line(movement, "movementAmount", amount, 12, QFont::Medium));
    layout->addLayout(top);
    QLabel* text = line(movement, "movementDetail", detail, 11, QFont::Normal, kClosingTicketGrey);
    // Only the detail wraps; it has the full width of the strip to itself, so a long text adds
    // height instead of width.
    text->setWordWrap(true);
    layout->addWidget(text);
    return movement;
}

QWidget* TicketClosingPreviewWidget::_buildObservaciones(double) {
    _parts.observations = block("ticketClosingObservations");
    _parts.observations->layout()->addWidget(
        line(_parts.observations, "ticketClosingObservationsTitle", QStringLiteral("OBSERVACIONES:"), 13, QFont::Bold));
    QLabel* text = line(_parts.observations, "ticketClosingObservationsText",
                        QStringLiteral("Sin novedades en el turno."), 12, QFont::Normal, kDarkGrey, true);
    text->setWordWrap(true);
    _parts.observations->layout()->addWidget(text);
    return _parts.observations;
}

// The common row of a label on the left and an amount on the right, used for the closing data,
// summary and payment methods. `bold` and `color` affect the amount only.
QWidget* TicketClosingPreviewWidget::_simpleLine(QWidget* parent, const char* objectName, const QString& text,
                                                 const QString& amount, double, bool bold, const QColor& color) {
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line(row, "lineLabel", text, 12, QFont::Medium, kClosingInk));
    layout->addStretch();
    layout->addWidget(line(row, "lineAmount", amount, 12, bold ? QFont::ExtraBold : QFont::Medium,
                           color.isValid() ? color : kClosingInk));
    return row;
}
