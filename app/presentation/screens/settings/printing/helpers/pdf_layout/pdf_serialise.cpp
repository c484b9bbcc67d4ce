// Painting a laid-out document on the PDF writer. Geometry is in points and
// turned into device units here; fonts keep their point sizes, so the
// glyphs are those that were measured.

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_serialise.h"

#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_metrics.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace pdf {

namespace {

constexpr double k = kUnitsPerPoint;

QRectF device(const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); }
QPointF device(const QPointF& p) { return p * k; }

QPageLayout pageLayout(const QSizeF& size) {
    // ExactMatch keeps the given size from being snapped to a nearby standard one, and zero
    // margins put the origin at the paper's corner, from which the layout measures.
    return QPageLayout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void paint(QPainter& painter, const LaidBox& box) {
    // A 2 pt border on a box 100 pt wide is stroked 1 pt in, along a rectangle 98 pt wide, and so
    // covers just the outer 2 pt.
    const double bw = box.borderWidth;
    // The border lies inside the rectangle: stroke along a line bw/2 in.
    const QRectF r = device(box.rect.adjusted(bw / 2, bw / 2, -bw / 2, -bw / 2));
    painter.setBrush(box.fill.isValid() ? QBrush(box.fill) : QBrush(Qt::NoBrush));
    if (bw > 0) {
        QPen pen(box.border, bw * k);
        // Qt's default join is bevelled and would cut the corners of a square box.
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    if (box.radius > 0)
        painter.drawRoundedRect(r, box.radius * k, box.radius * k);
    else
        painter.drawRect(r);
}

void paint(QPainter& painter, const LaidLine& line) {
    // Qt draws a pen of width 0 as a hairline, and the dash lengths below are divided by the
    // thickness.
    if (line.thickness <= 0) return;
    QPen pen(line.color, line.thickness * k, Qt::SolidLine, Qt::FlatCap);
    // Qt counts dash patterns in pen widths: a 3 pt dash on a 0.5 pt line is passed as 6.
    if (line.dashed) pen.setDashPattern({line.dash / line.thickness, line.gap / line.thickness});
    painter.setPen(pen);
    painter.drawLine(QLineF(device(line.line.p1()), device(line.line.p2())));
}

void paint(QPainter& painter, const LaidText& text) {
    painter.setFont(helvetica(text.style));
    painter.setPen(text.style.color);
    if (text.clipped) {
        // The clip is undone by the restore below; otherwise it would also cut the items painted
        // next.
        painter.save();
        painter.setClipRect(device(text.clip));
    }
    painter.drawText(device(QPointF(text.rect.x(), text.baseline)), text.text);
    if (text.clipped) painter.restore();
}

}  // namespace

QByteArray writePdf(const std::vector<LaidPage>& laid, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before `bytes` is returned, while the buffer it writes
        // to is still alive.
        QPdfWriter writer(&buffer);
        // Set before the painter opens, because coordinates scaled by `k` count on this
        // resolution.
        writer.setResolution(kResolution);
        writer.setCreator(QStringLiteral("Tolvano POS"));
        writer.setTitle(title);
        // Opening the painter starts the first page, so that page's size has to be known by then.
        if (!laid.empty()) writer.setPageLayout(pageLayout(laid.front().size));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::Antialiasing);
        for (std::size_t i = 0; i < laid.size(); ++i) {
            if (i > 0) {
                // A new layout takes effect from the next page on, so it is set before newPage.
                writer.setPageLayout(pageLayout(laid[i].size));
                writer.newPage();
            }
            for (const LaidItem& item : laid[i].items) std::visit([&](const auto& it) { paint(painter, it); }, item);
        }
        painter.end();
    }
    return bytes;
}

}  // namespace pdf
