/*
 * Keeps one constant colour set per brightness and blends two sets channel by channel, alpha
 * included, so translucent borders and fills fade along with the opaque colours.
 */
#include "core/design/app_semantic_colors.h"

#include <algorithm>
#include <cmath>

namespace {

// Goes through fromRgba because QColor's plain QRgb constructor ignores alpha and gives an opaque
// colour.
QColor translucent(QRgb rgb, int alpha) { return QColor::fromRgba(qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha)); }

QColor mix(const QColor& from, const QColor& to, double t) {
    // Rounds to the nearest step: subtleFill's alpha going from 13 (light) to 20 (dark) is 16.5 at
    // t = 0.5, hence 17. The clamp keeps channels valid when t runs outside 0 to 1.
    auto channel = [t](int a, int b) { return std::clamp(int(std::lround(a + (b - a) * t)), 0, 255); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()),
                  channel(from.alpha(), to.alpha()));
}

}  // namespace

const AppSemanticColors& AppSemanticColors::light() {
    static const AppSemanticColors colors{
        QColor(0x34A853),           QColor(0xE8A33D), QColor(0x9AA0A6), QColor(0xFFFFFF), translucent(0x000000, 0x24),
        translucent(0x000000, 0x0D)};
    return colors;
}

const AppSemanticColors& AppSemanticColors::dark() {
    static const AppSemanticColors colors{
        QColor(0x4FC97B),           QColor(0xF0B94E), QColor(0x8A8A8E), QColor(0x1C1C1E), translucent(0xFFFFFF, 0x24),
        translucent(0xFFFFFF, 0x14)};
    return colors;
}

AppSemanticColors AppSemanticColors::lerp(const AppSemanticColors* other, double t) const {
    if (!other) return *this;
    return AppSemanticColors{mix(success, other->success, t), mix(warning, other->warning, t),
                             mix(muted, other->muted, t),     mix(cardSurface, other->cardSurface, t),
                             mix(border, other->border, t),   mix(subtleFill, other->subtleFill, t)};
}
