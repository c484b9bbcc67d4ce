/*
 * Turns an SVG into a tinted square bitmap and serves it to QIcon. Both paint and pixmap go
 * through scaledPixmap, which looks in the global pixmap cache first and calls render only on a
 * miss. The on/off state is ignored throughout, so both states look alike.
 */
#include "presentation/widgets/common/material_icon_engine.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QSvgRenderer>

#include <cmath>

MaterialIconEngine::MaterialIconEngine(QString name, QByteArray svg, QColor color)
    : _name(std::move(name)), _svg(std::move(svg)), _color(color) {}

QImage MaterialIconEngine::render(int pixels, QIcon::Mode mode) const {
    if (pixels <= 0) return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(_svg);
    // An SVG that cannot be parsed gives a fully transparent image of the requested size, not a
    // null one.
    if (!renderer.isValid()) return image;
    // Copied because the disabled fade multiplies the alpha: a colour at 0.5 is drawn at 0.19, and
    // _color must stay as it was for other modes.
    QColor color = _color;
    // Faded like the Material disabled state.
    if (mode == QIcon::Disabled) color.setAlphaF(color.alphaF() * 0.38f);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, pixels, pixels));
    // The set is drawn in black: keep its coverage, take the colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), color);
    return image;
}

void MaterialIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const int side = std::min(rect.width(), rect.height());
    const QPixmap pm = scaledPixmap(QSize(side, side), mode, state, dpr);
    // Centres the square in the rectangle: 30 x 20 gives a side of 20, moved 5 to the right.
    const QRect target(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side);
    painter->drawPixmap(target, pm);
}

QPixmap MaterialIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap MaterialIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) {
    const int side = std::min(size.width(), size.height());
    const int pixels = static_cast<int>(std::lround(side * scale));
    if (pixels <= 0) return {};
    // Keyed by physical pixels, so 24 at scale 1.5 and 36 at scale 1.0 share one entry. The SVG
    // itself is not in the key: a name must stand for one drawing only.
    const QString cacheKey = QStringLiteral("material:%1:%2:%3:%4")
                                 .arg(_name, QString::number(_color.rgba(), 16), QString::number(pixels))
                                 .arg(static_cast<int>(mode));
    QPixmap pm;
    if (!QPixmapCache::find(cacheKey, &pm)) {
        pm = QPixmap::fromImage(render(pixels, mode));
        QPixmapCache::insert(cacheKey, pm);
    }
    // Set after the lookup, on this copy, because the cached entry may serve other scales.
    pm.setDevicePixelRatio(scale);
    return pm;
}

QSize MaterialIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    const int side = std::min(size.width(), size.height());
    return {side, side};
}

QIconEngine* MaterialIconEngine::clone() const { return new MaterialIconEngine(_name, _svg, _color); }

QString MaterialIconEngine::key() const { return QStringLiteral("MaterialIconEngine"); }

QString MaterialIconEngine::iconName() { return _name; }
