/*
 * Turns icon names into icons by loading their SVG text from the resources and giving it to a
 * MaterialIconEngine. Both AppIcons functions go through materialSvg, which keeps found and
 * unknown names in two static tables, so a name is looked up in the resources once. tintedPixmap
 * stands apart: it recolours the picture of a ready QIcon.
 */
#include "presentation/widgets/common/app_icons.h"

#include "core/log_sink.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>

#include "presentation/widgets/common/material_icon_engine.h"

namespace {

// The SVG text of `name`, read once from the resources; none when the set has
// no such icon (reported once per name).
std::optional<QByteArray> materialSvg(const QString& name) {
    // Guards both tables and is held while the file is read, so two threads asking for the same
    // name do not load it twice.
    static QMutex mutex;
    static QHash<QString, QByteArray> loaded;
    static QSet<QString> unknown;
    // The name becomes part of a resource path, so a name such as "../x" or "Home" is refused
    // before a file is opened.
    static const QRegularExpression valid(QStringLiteral("^[a-z0-9_]+$"));
    QMutexLocker lock(&mutex);
    if (const auto it = loaded.constFind(name); it != loaded.constEnd()) return *it;
    if (unknown.contains(name)) return std::nullopt;
    if (valid.match(name).hasMatch()) {
        QFile file(QStringLiteral(":/material/round/%1.svg").arg(name));
        if (file.open(QIODevice::ReadOnly)) return *loaded.insert(name, file.readAll());
    }
    // Reached by malformed names and by files that do not open. Remembering the name is what keeps
    // the log to one line.
    unknown.insert(name);
    LogSink::debug(QStringLiteral("⚠️ [AppIcons] Ícono desconocido: \"%1\"").arg(name));
    return std::nullopt;
}

}  // namespace

QIcon AppIcons::icon(const QString& materialName, const QColor& color) {
    auto svg = materialSvg(materialName);
    if (!svg) return {};
    // QIcon takes ownership of the engine.
    return QIcon(new MaterialIconEngine(materialName, std::move(*svg), color));
}

QPixmap AppIcons::pixmap(const QString& materialName, const QColor& color, int size, qreal dpr) {
    auto svg = materialSvg(materialName);
    if (!svg || size <= 0) return {};
    const MaterialIconEngine engine(materialName, std::move(*svg), color);
    // Rendered in device pixels: size 20 at a ratio of 1.25 gives 25, and 21 gives 26.25, rounded
    // to 26. The ratio set below makes it draw at its logical size again.
    QPixmap pm = QPixmap::fromImage(engine.render(static_cast<int>(std::lround(size * dpr))));
    pm.setDevicePixelRatio(dpr);
    return pm;
}

QPixmap tintedPixmap(const QIcon& icon, int size, const QColor& color, qreal devicePixelRatio) {
    QPixmap pm = icon.pixmap(QSize(size, size), devicePixelRatio);
    // A painter cannot begin on a null pixmap.
    if (pm.isNull()) return pm;
    QPainter p(&pm);
    // SourceIn keeps the alpha of the icon and takes the colour from the fill: with an opaque
    // `color`, a half transparent edge pixel stays half transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pm.rect(), color);
    return pm;
}
