/*
 * Lays out a sheet of real widgets at a fixed design width and paints a scaled picture of it. The
 * sheet sits in a clip of zero size, so it never appears directly; `paintEvent` renders it through
 * a scaled painter. Subclasses change the blocks and then call `relayout`, which measures the
 * height that scaling, hints and painting rely on.
 */
#include "presentation/screens/settings/printing/preview/scaled_sheet.h"

#include <QCoreApplication>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace print_preview {

ScaledSheet::ScaledSheet(QSize designSize, QWidget* parent)
    : QWidget(parent),
      _design(designSize),
      _clip(new QWidget(this)),
      _sheet(new QWidget(_clip)),
      _sheetHeight(designSize.height()) {
    // The sheet lives, laid out as any shown widget, inside an empty clip:
    // it is only ever drawn scaled, by paintEvent.
    _clip->setGeometry(0, 0, 0, 0);
    _clip->setAttribute(Qt::WA_TransparentForMouseEvents);
    _sheet->setObjectName(QStringLiteral("previewSheet"));
    _sheet->setAutoFillBackground(true);
    QPalette palette = _sheet->palette();
    palette.setColor(QPalette::Window, Qt::white);
    _sheet->setPalette(palette);
    _sheet->resize(designSize);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

double ScaledSheet::scaleFor(QSize size) const {
    double scale = std::min(1.0, double(size.width()) / _design.width());
    // A height of zero counts as no limit. With a sheet 800 by 1000, a space of 400 by 250 gives
    // min(0.5, 0.25) = 0.25, and 400 by 0 gives 0.5.
    if (size.height() > 0) scale = std::min(scale, double(size.height()) / _sheetHeight);
    return std::max(scale, 0.0);
}

QSize ScaledSheet::sizeHint() const { return {_design.width(), _sheetHeight}; }

QSize ScaledSheet::minimumSizeHint() const { return {0, 0}; }

int ScaledSheet::heightForWidth(int width) const {
    const double scale = std::min(1.0, double(width) / _design.width());
    // Rounded up so the height granted never forces a smaller scale: 500.5 becomes 501.
    return int(std::ceil(scale * _sheetHeight));
}

void ScaledSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
}

void ScaledSheet::relayout() {
    // Settle the nested layouts first, so the sheet's height is current.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QLayout* layout = _sheet->layout();
    int height = _design.height();
    if (layout) {
        const int content = layout->hasHeightForWidth() ? layout->totalHeightForWidth(_design.width())
                                                        : layout->totalSizeHint().height();
        // Long content makes the sheet taller than the design height; short content never makes it
        // lower.
        height = std::max(height, content);
    }
    _sheetHeight = height;
    _sheet->resize(_design.width(), height);
    if (layout) layout->activate();
    // The resize may have posted further layout requests; they are settled before the next paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    updateGeometry();
    update();
}

void ScaledSheet::paintEvent(QPaintEvent*) {
    const double scale = scaleFor(size());
    if (scale <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centres the sheet sideways and keeps it at the top: at scale 1, a width of 1000 for a design
    // of 800 leaves 100 on the left.
    painter.translate((width() - _design.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    painter.setPen(QColor(0, 0, 0, 40));
    // The outline runs just outside the sheet, so the white background rendered next does not
    // cover it.
    painter.drawRect(QRect(0, 0, _design.width(), _sheetHeight).adjusted(-1, -1, 0, 0));
    _sheet->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

}  // namespace print_preview
