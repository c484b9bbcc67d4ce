/*
 * Derives both shadows from one black shadow dropped 4 px straight down; they differ in opacity
 * and blur, and dark themes get the stronger opacity.
 */
#include "core/design/app_shadows.h"

namespace {

AppShadow blackShadow(double opacity, double blurRadius) {
    QColor color(Qt::black);
    color.setAlphaF(opacity);
    return AppShadow{color, QPointF(0, 4), blurRadius};
}

}  // namespace

AppShadow AppShadows::card(bool isDark) { return blackShadow(isDark ? 0.24 : 0.05, 14); }

AppShadow AppShadows::elevated(bool isDark) { return blackShadow(isDark ? 0.30 : 0.06, 16); }
