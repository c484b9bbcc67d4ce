#include "presentation/widgets/common/app_icons.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>

#include "presentation/widgets/common/material_icon_engine.h"

namespace {

// The SVG text of `name`, read once from the resources; none when the set has
// no such icon (reported once per name).
std::optional<QByteArray> materialSvg(const QString& name) {
    static QMutex mutex;
    static QHash<QString, QByteArray> loaded;
    static QSet<QString> unknown;
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]+$"));
    QMutexLocker lock(&mutex);
    if (const auto it = loaded.constFind(name); it != loaded.constEnd()) return *it;
    if (unknown.contains(name)) return std::nullopt;
    if (valid.match(name).hasMatch()) {
        QFile file(QStringLiteral(":/material/round/%1.svg").arg(name));
        if (file.open(QIODevice::ReadOnly)) return *loaded.insert(name, file.readAll());
    }
    unknown.insert(name);
    qDebug().noquote() << QStringLiteral("⚠️ [AppIcons] Ícono desconocido: \"%1\"").arg(name);
    return std::nullopt;
}

void drawGlyph(QPainter& p, AppIcon icon, const QRectF& r, const QColor& color) {
    const qreal s = r.width();
    QPen pen(color, s * 0.09, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF circle = r.adjusted(s * 0.1, s * 0.1, -s * 0.1, -s * 0.1);
    const QPointF c = r.center();
    switch (icon) {
        case AppIcon::info:
            p.drawEllipse(circle);
            p.drawLine(QPointF(c.x(), c.y() - s * 0.02), QPointF(c.x(), c.y() + s * 0.2));
            p.setBrush(color);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(c.x(), c.y() - s * 0.18), s * 0.055, s * 0.055);
            break;
        case AppIcon::error:
            p.drawEllipse(circle);
            p.drawLine(QPointF(c.x(), c.y() - s * 0.2), QPointF(c.x(), c.y() + s * 0.02));
            p.setBrush(color);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(c.x(), c.y() + s * 0.18), s * 0.055, s * 0.055);
            break;
        case AppIcon::success:
        case AppIcon::done: {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(circle);
            QPainterPath tick;
            tick.moveTo(c.x() - s * 0.18, c.y());
            tick.lineTo(c.x() - s * 0.05, c.y() + s * 0.13);
            tick.lineTo(c.x() + s * 0.2, c.y() - s * 0.13);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
            break;
        }
        case AppIcon::mail: {
            const QRectF box = r.adjusted(s * 0.1, s * 0.22, -s * 0.1, -s * 0.22);
            p.drawRoundedRect(box, s * 0.06, s * 0.06);
            QPainterPath flap;
            flap.moveTo(box.topLeft() + QPointF(s * 0.04, s * 0.04));
            flap.lineTo(c.x(), c.y() + s * 0.02);
            flap.lineTo(box.topRight() + QPointF(-s * 0.04, s * 0.04));
            p.drawPath(flap);
            break;
        }
        case AppIcon::chat: {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(circle);
            QPainterPath tail;
            tail.moveTo(circle.left() + s * 0.08, circle.bottom() - s * 0.25);
            tail.lineTo(r.left() + s * 0.06, r.bottom() - s * 0.06);
            tail.lineTo(circle.left() + s * 0.3, circle.bottom() - s * 0.06);
            p.drawPath(tail);
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            for (int i = -1; i <= 1; ++i) p.drawEllipse(QPointF(c.x() + i * s * 0.17, c.y()), s * 0.05, s * 0.05);
            break;
        }
        case AppIcon::warning: {
            QPainterPath tri;
            tri.moveTo(c.x(), r.top() + s * 0.12);
            tri.lineTo(r.right() - s * 0.08, r.bottom() - s * 0.14);
            tri.lineTo(r.left() + s * 0.08, r.bottom() - s * 0.14);
            tri.closeSubpath();
            p.drawPath(tri);
            p.drawLine(QPointF(c.x(), c.y() - s * 0.08), QPointF(c.x(), c.y() + s * 0.1));
            break;
        }
        case AppIcon::lock:
            p.drawArc(QRectF(r.left() + s * 0.3, r.top() + s * 0.1, s * 0.4, s * 0.5), 0, 180 * 16);
            p.drawLine(QPointF(r.left() + s * 0.3, r.top() + s * 0.35),
                       QPointF(r.left() + s * 0.3, r.top() + s * 0.45));
            p.drawLine(QPointF(r.left() + s * 0.7, r.top() + s * 0.35),
                       QPointF(r.left() + s * 0.7, r.top() + s * 0.45));
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRoundedRect(QRectF(r.left() + s * 0.18, r.top() + s * 0.45, s * 0.64, s * 0.45), s * 0.08, s * 0.08);
            break;
        case AppIcon::exit:  // the power sign
            p.drawArc(circle, 125 * 16, 290 * 16);
            p.drawLine(QPointF(c.x(), r.top() + s * 0.08), QPointF(c.x(), c.y()));
            break;
        case AppIcon::store: {  // a shop front: awning, walls, door
            p.setBrush(color);
            p.drawRect(QRectF(r.left() + s * 0.1, r.top() + s * 0.18, s * 0.8, s * 0.18));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(r.left() + s * 0.17, r.top() + s * 0.36, s * 0.66, s * 0.5));
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRect(QRectF(r.left() + s * 0.42, r.top() + s * 0.58, s * 0.16, s * 0.28));
            break;
        }
        case AppIcon::eye: {  // an open eye: two lids and the iris
            QPainterPath lids;
            lids.moveTo(r.left() + s * 0.06, c.y());
            lids.quadTo(c.x(), r.top() + s * 0.08, r.right() - s * 0.06, c.y());
            lids.quadTo(c.x(), r.bottom() - s * 0.08, r.left() + s * 0.06, c.y());
            p.drawPath(lids);
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawEllipse(c, s * 0.13, s * 0.13);
            break;
        }
    }
}

class GlyphEngine final : public QIconEngine {
public:
    GlyphEngine(AppIcon icon, QColor color) : _icon(icon), _color(color) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        QColor color = _color;
        if (mode == QIcon::Disabled) color.setAlphaF(0.38f);
        QPixmap pm(rect.size() * painter->device()->devicePixelRatioF());
        pm.fill(Qt::transparent);
        {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            drawGlyph(p, _icon, QRectF(QPointF(0, 0), QSizeF(pm.size())), color);
        }
        pm.setDevicePixelRatio(painter->device()->devicePixelRatioF());
        painter->drawPixmap(rect, pm);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QIconEngine* clone() const override { return new GlyphEngine(_icon, _color); }

private:
    AppIcon _icon;
    QColor _color;
};

}  // namespace

QIcon AppIcons::icon(const QString& materialName, const QColor& color) {
    auto svg = materialSvg(materialName);
    if (!svg) return {};
    return QIcon(new MaterialIconEngine(materialName, std::move(*svg), color));
}

QPixmap AppIcons::pixmap(const QString& materialName, const QColor& color, int size, qreal dpr) {
    auto svg = materialSvg(materialName);
    if (!svg || size <= 0) return {};
    const MaterialIconEngine engine(materialName, std::move(*svg), color);
    QPixmap pm = QPixmap::fromImage(engine.render(static_cast<int>(std::lround(size * dpr))));
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QIcon appIcon(AppIcon icon, const QColor& color) { return QIcon(new GlyphEngine(icon, color)); }

QPixmap tintedPixmap(const QIcon& icon, int size, const QColor& color, qreal devicePixelRatio) {
    QPixmap pm = icon.pixmap(QSize(size, size), devicePixelRatio);
    if (pm.isNull()) return pm;
    QPainter p(&pm);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), color);
    return pm;
}
