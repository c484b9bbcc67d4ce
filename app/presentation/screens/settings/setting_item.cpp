/*
 * Builds the list of settings tiles for one session, in display order. Tiles the session may not
 * open are kept and marked locked instead of being left out, so the list has the same entries for
 * everybody. The locks are fixed at the time of the call, so a change of user or rights needs a
 * new list.
 */
#include "presentation/screens/settings/setting_item.h"

#include "presentation/providers/auth/auth_state.h"

std::vector<SettingItem> settingItems(const AuthState& session, std::function<void()> openSupport) {
    // Icons and routes are plain ASCII and can go through Latin-1; titles contain accents and
    // therefore arrive as QString. The accent has no alpha byte, which fromRgb ignores, so the
    // colour is opaque.
    auto tile = [](const char* icon, const QString& title, const char* route, QRgb accent, bool locked = false) {
        SettingItem item;
        item.icon = QLatin1String(icon);
        item.title = title;
        item.route = QLatin1String(route);
        item.accent = QColor::fromRgb(accent);
        item.locked = locked;
        return item;
    };
    // Negated so that the result can be passed straight as the locked flag.
    const auto lacks = [&session](const char* key) { return !session.can(QLatin1String(key)); };
    // The backup holds every account's data: only the account named exactly
    // "admin" opens it, whatever the session's rights.
    const bool admin = session.user && session.user->username == QLatin1String("admin");

    std::vector<SettingItem> items;
    items.push_back(tile("tune", QStringLiteral("Ajustes Generales"), "/ajustes/generales", 0x6750A4));
    items.push_back(tile("palette", QStringLiteral("Interfaz"), "/ajustes/interfaz", 0x8E44AD));
    items.push_back(tile("receipt_long", QStringLiteral("Facturación"), "/ajustes/facturacion", 0x00897B,
                         lacks("configuracion.ver")));
    items.push_back(
        tile("point_of_sale", QStringLiteral("Caja"), "/ajustes/caja", 0x2E7D32, lacks("caja.ver_cierres")));
    items.push_back(tile("inventory_2", QStringLiteral("Inventario"), "/ajustes/inventario", 0xEF6C00,
                         lacks("inventario.ajustar")));
    SettingItem users = tile("group", QStringLiteral("Usuarios"), "/ajustes/usuarios", 0x1E88E5, lacks("usuarios.ver"));
    // Set only when locked, since an open tile has nothing to explain.
    if (users.locked) users.lockMessage = kUsersLockMessage;
    items.push_back(users);
    items.push_back(tile("backup", QStringLiteral("Copias de seguridad"), "/ajustes/respaldo", 0x3949AB, !admin));
    items.push_back(tile("phone_iphone", QStringLiteral("App Móvil"), "/ajustes/app-movil", 0x00838F));
    // The empty route is deliberate: this tile works through its action, which receives the
    // callback by move.
    SettingItem support = tile("support_agent", QStringLiteral("Soporte"), "", 0xD81B60);
    support.action = std::move(openSupport);
    items.push_back(support);
    items.push_back(tile("info", QStringLiteral("Acerca de"), "/ajustes/acerca-de", 0x546E7A));
    return items;
}
