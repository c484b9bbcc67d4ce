#include "presentation/screens/settings/printing/preview/ticket_closing_preview_widget.h"

#include "presentation/screens/settings/printing/preview/closing_preview_sample.h"
#include "presentation/screens/settings/printing/preview/preview_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace print_preview;

namespace {
const QColor kInk(0x21, 0x21, 0x21);
const QColor kGrey(0x9E, 0x9E, 0x9E);
const QColor kDarkGrey(0x61, 0x61, 0x61);
const QColor kViolet(0x7C, 0x4D, 0xFF);
const QString kSeparator = QString(45, QLatin1Char('-'));
}  // namespace

TicketClosingPreviewWidget::TicketClosingPreviewWidget(const ClosingPreviewModel& record, const QString& format,
                                                       QWidget* parent)
    : RollStrip(parent), _record(record), _format(QStringLiteral("\n")) {
    setObjectName(QStringLiteral("ticketClosingPreviewWidget"));
    QVBoxLayout* layout = stripLayout();
    layout->setSpacing(0);
    for (QWidget* part : {_buildHeader(1.0), _buildDatosDelCierre(1.0), _buildResumenGeneral(1.0),
                          _buildDetalleMetodos(1.0), _buildDetalleMovimientos(1.0), _buildObservaciones(1.0)})
        layout->addWidget(part);
    QLabel* signature = line(strip(), "ticketClosingSignature", QStringLiteral("Firma Responsable"), 12, QFont::Normal);
    signature->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    layout->addSpacing(28);
    layout->addWidget(signature);
    setRecord(record, format);
}

void TicketClosingPreviewWidget::setRecord(const ClosingPreviewModel& record, const QString& format) {
    _record = record;
    _name->setText(record.businessName.isEmpty() ? QStringLiteral("NOMBRE DEL NEGOCIO") : record.businessName);
    _address->setText(record.address);
    _address->setVisible(!record.address.isEmpty());
    _phone->setText(QStringLiteral("Tel: ") + record.phone);
    _phone->setVisible(!record.phone.isEmpty());
    _number->setVisible(record.showClosingNumber);
    _cashier->setVisible(record.showUsers);
    _start->setVisible(record.showOpenCloseTime);
    _end->setVisible(record.showOpenCloseTime);
    _datos->setVisible(record.showUsers || record.showOpenCloseTime);
    const auto& samples = summarySamples();
    for (size_t i = 0; i < samples.size(); ++i) _summaryRows[i]->setVisible(record.*samples[i].shown);
    _summary->setVisible(anySummary(record));
    _methods->setVisible(record.showPaymentMethodsDetail);
    _movements->setVisible(record.showMovementsDetail);
    _observations->setVisible(record.showObservations);
    if (format != _format) {
        _format = format;
        const RollGeometry geometry = rollGeometry(format);
        _scale = geometry.scale;
        for (const Line& l : _lines) l.label->setFont(courier(l.size * _scale, l.weight, l.italic));
        setStripWidth(geometry.width);
    }
    relayout();
}

QLabel* TicketClosingPreviewWidget::line(QWidget* parent, const char* objectName, const QString& text, double size,
                                         int weight, const QColor& color, bool italic) {
    QLabel* l = label(parent, objectName, text, courier(size * _scale, weight, italic), color);
    _lines.push_back({l, size, weight, italic});
    return l;
}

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
    QFont f = courier(12, QFont::Normal);
    f.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    QLabel* l = label(parent, "ticketClosingSeparator", kSeparator, f, kGrey);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    l->setWordWrap(false);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setContentsMargins(0, 6, 0, 6);
    return l;
}

QWidget* TicketClosingPreviewWidget::_buildHeader(double) {
    QWidget* header = block("ticketClosingHeader");
    _name = line(header, "ticketClosingBusinessName", {}, 17, QFont::ExtraBold);
    _address = line(header, "ticketClosingBusinessAddress", {}, 12, QFont::Normal);
    _phone = line(header, "ticketClosingBusinessPhone", {}, 12, QFont::Normal);
    QLabel* title = line(header, "ticketClosingTitle", QStringLiteral("REPORTE DE CIERRE"), 14, QFont::Bold, kViolet);
    _number = line(header, "ticketClosingNumber", QStringLiteral("# 000123"), 12, QFont::Bold);
    QLabel* date = line(header, "ticketClosingDate", kClosingDate, 12, QFont::Normal);
    for (QLabel* l : {_name, _address, _phone, title, _number, date}) {
        l->setAlignment(Qt::AlignHCenter);
        l->setWordWrap(true);
        header->layout()->addWidget(l);
    }
    header->layout()->addWidget(separator(header));
    return header;
}

QWidget* TicketClosingPreviewWidget::_buildDatosDelCierre(double scale) {
    _datos = block("ticketClosingData");
    _cashier = _simpleLine(_datos, "ticketClosingCashier", QStringLiteral("Cajero"), kClosingCashier, scale);
    _start = _simpleLine(_datos, "ticketClosingStart", QStringLiteral("Inicio"), kOpeningTime, scale);
    _end = _simpleLine(_datos, "ticketClosingEnd", QStringLiteral("Fin"), QStringLiteral("08:00 PM"), scale);
    for (QWidget* row : {_cashier, _start, _end}) _datos->layout()->addWidget(row);
    _datos->layout()->addWidget(separator(_datos));
    return _datos;
}

QWidget* TicketClosingPreviewWidget::_buildResumenGeneral(double scale) {
    _summary = block("ticketClosingSummary");
    _summary->layout()->addWidget(
        line(_summary, "ticketClosingSummaryTitle", QStringLiteral("RESUMEN GENERAL"), 13, QFont::Bold));
    for (const SummarySample& row : summarySamples()) {
        const bool difference = row.shown == &ClosingPreviewModel::showDifference;
        QWidget* w = _simpleLine(_summary, "ticketClosingSummaryRow", row.rollLabel, row.amount, scale, difference,
                                 difference ? QColor(Qt::black) : QColor());
        w->setObjectName(QStringLiteral("ticketClosingSummary") + QLatin1String(row.key));
        _summaryRows.push_back(w);
        _summary->layout()->addWidget(w);
    }
    _summary->layout()->addWidget(separator(_summary));
    return _summary;
}

QWidget* TicketClosingPreviewWidget::_buildDetalleMetodos(double scale) {
    _methods = block("ticketClosingMethods");
    _methods->layout()->addWidget(
        line(_methods, "ticketClosingMethodsTitle", QStringLiteral("MÉTODOS DE PAGO"), 13, QFont::Bold));
    for (const MethodSample& method : methodSamples())
        _methods->layout()->addWidget(_simpleLine(_methods, "ticketClosingMethod", method.name, method.amount, scale));
    _methods->layout()->addWidget(separator(_methods));
    return _methods;
}

QWidget* TicketClosingPreviewWidget::_buildDetalleMovimientos(double scale) {
    _movements = block("ticketClosingMovements");
    _movements->layout()->addWidget(
        line(_movements, "ticketClosingMovementsTitle", QStringLiteral("DETALLE MOVIMIENTOS"), 13, QFont::Bold));
    for (const MovementSample& movement : movementSamples())
        _movements->layout()->addWidget(
            _buildMovementRow(_movements, movement.type, movement.detail, movement.amount, scale));
    _movements->layout()->addWidget(separator(_movements));
    return _movements;
}

QWidget* TicketClosingPreviewWidget::_buildMovementRow(QWidget* parent, const QString& type, const QString& detail,
                                                       const QString& amount, double) {
    auto* movement = new QWidget(parent);
    movement->setObjectName(QStringLiteral("ticketClosingMovement"));
    auto* layout = new QVBoxLayout(movement);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->addWidget(line(movement, "movementType", type, 12, QFont::Medium));
    top->addStretch();
    top->addWidget(line(movement, "movementAmount", amount, 12, QFont::Medium));
    layout->addLayout(top);
    QLabel* text = line(movement, "movementDetail", detail, 11, QFont::Normal, kGrey);
    text->setWordWrap(true);
    layout->addWidget(text);
    return movement;
}

QWidget* TicketClosingPreviewWidget::_buildObservaciones(double) {
    _observations = block("ticketClosingObservations");
    _observations->layout()->addWidget(
        line(_observations, "ticketClosingObservationsTitle", QStringLiteral("OBSERVACIONES:"), 13, QFont::Bold));
    QLabel* text = line(_observations, "ticketClosingObservationsText", QStringLiteral("Sin novedades en el turno."),
                        12, QFont::Normal, kDarkGrey, true);
    text->setWordWrap(true);
    _observations->layout()->addWidget(text);
    return _observations;
}

QWidget* TicketClosingPreviewWidget::_simpleLine(QWidget* parent, const char* objectName, const QString& text,
                                                 const QString& amount, double, bool bold, const QColor& color) {
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(objectName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(line(row, "lineLabel", text, 12, QFont::Medium, kInk));
    layout->addStretch();
    layout->addWidget(
        line(row, "lineAmount", amount, 12, bold ? QFont::ExtraBold : QFont::Medium, color.isValid() ? color : kInk));
    return row;
}
