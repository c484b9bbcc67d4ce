// Until the Material set is served: the drawn icons where one fits, else none.
#include "presentation/widgets/common/app_icons.h"

#include <QHash>
#include <optional>

namespace {
// Maps a Material name to one of the drawn icons, or to none. Several names share a picture,
// "check" and "save" for one, so the mapping cannot be turned round. The table is built on the
// first call and kept.
std::optional<AppIcon> drawn(const QString& name) {
    static const QHash<QString, AppIcon> known = {
        {QStringLiteral("lock"), AppIcon::lock},       {QStringLiteral("lock_open"), AppIcon::lock},
        {QStringLiteral("info"), AppIcon::info},       {QStringLiteral("check"), AppIcon::done},
        {QStringLiteral("save"), AppIcon::done},       {QStringLiteral("warning"), AppIcon::warning},
        {QStringLiteral("error"), AppIcon::error},     {QStringLiteral("close"), AppIcon::exit},
        {QStringLiteral("arrow_back"), AppIcon::exit}, {QStringLiteral("group"), AppIcon::store},
        {QStringLiteral("visibility"), AppIcon::eye},  {QStringLiteral("admin_panel_settings"), AppIcon::lock},
    };
    const auto it = known.find(name);
    if (it == known.end()) return std::nullopt;
    return *it;
}
}  // namespace

// An unknown name gives an empty icon and, unlike in app_icons.cpp, no log line. Both files define
// this function and pixmap(), so they cannot be linked into the same program.
QIcon AppIcons::icon(const QString& materialName, const QColor& color) {
    const auto icon = drawn(materialName);
    return icon ? appIcon(*icon, color) : QIcon();
}

QPixmap AppIcons::pixmap(const QString& materialName, const QColor& color, int size, qreal dpr) {
    const QIcon base = icon(materialName, color);
    // An unknown name ends here with a null pixmap.
    if (base.isNull()) return {};
    return tintedPixmap(base, size, color, dpr);
}
