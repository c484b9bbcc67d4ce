/*
 * Paints a filled, bordered background behind child widgets and makes coloured divider lines.
 */
#include "presentation/screens/settings/printing/preview/preview_box.h"

#include <QPainter>

namespace print_preview {

PreviewBox::PreviewBox(QColor fill, QColor border, QWidget* parent)
    : QWidget(parent), _fill(std::move(fill)), _border(std::move(border)) {}

void PreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), _fill);
    painter.setPen(QPen(_border, 1));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // -1 the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QWidget* rule(QWidget* parent, const QColor& color, int thickness) {
    auto* line = new QWidget(parent);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    line->setFixedHeight(thickness);
    return line;
}

}  // namespace print_preview
