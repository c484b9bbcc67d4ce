/*
 * Builds a two-stop linear gradient running from the area's top-left to its bottom-right corner.
 */
#include "presentation/widgets/common/brand_gradient.h"

QLinearGradient brandGradient(const QRectF& area) {
    QLinearGradient fill(area.topLeft(), area.bottomRight());
    fill.setColorAt(0, QColor(0x7B, 0x61, 0xFF));
    fill.setColorAt(1, QColor(0x3F, 0x2F, 0xB5));
    return fill;
}
