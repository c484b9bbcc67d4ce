/*
 * Holds the two tables that gate navigation and answers lookups against them. navigationPageFor
 * finds the page governing a path, gatedViewFor a view picked out by a query parameter, and both
 * canOpen overloads apply one key rule, asking the PermissionCheck afresh each time. A view's keys
 * do not include its page's, so a caller that must enforce both checks both.
 */
#include "config/navigation/navigation_pages.h"

#include "config/navigation/permission_check.h"

const QList<NavigationPage>& navigationPages() {
    // Built once, on the first call, and constant afterwards, so the pointers navigationPageFor
    // hands out into this list stay valid.
    static const QList<NavigationPage> pages = {
        {QStringLiteral("Inicio"), QStringLiteral("/inicio"), {}},
        {QStringLiteral("Productos"),
         QStringLiteral("/productos"),
         {QStringLiteral("productos.agregar"), QStringLiteral("productos.editar"), QStringLiteral("productos.eliminar"),
          QStringLiteral("categorias.crear"), QStringLiteral("categorias.editar"),
          QStringLiteral("categorias.eliminar"), QStringLiteral("categorias.ver")}},
        {QStringLiteral("Clientes"),
         QStringLiteral("/clientes"),
         {QStringLiteral("clientes.agregar"), QStringLiteral("clientes.editar"), QStringLiteral("clientes.eliminar")}},
        {QStringLiteral("Cuentas por Cobrar"),
         QStringLiteral("/cuentas-por-cobrar"),
         {QStringLiteral("clientes.agregar"), QStringLiteral("clientes.editar"), QStringLiteral("clientes.eliminar")}},
        {QStringLiteral("Planilla"),
         QStringLiteral("/planilla"),
         {QStringLiteral("empleados.crear"), QStringLiteral("empleados.editar"), QStringLiteral("empleados.eliminar"),
          QStringLiteral("gastos.registrarvale"), QStringLiteral("gastos.registrabono")}},
        {QStringLiteral("Caja"),
         QStringLiteral("/caja"),
         {QStringLiteral("caja.abrir"), QStringLiteral("caja.cerrar"), QStringLiteral("caja.ver_cierres"),
          QStringLiteral("caja.agregar"), QStringLiteral("caja.retirar")}},
        {QStringLiteral("Reportes"), QStringLiteral("/reports"), {QStringLiteral("reportes.ver")}},
        {QStringLiteral("Producción"), QStringLiteral("/produccion"), {}},
        {QStringLiteral("Ajustes"),
         QStringLiteral("/ajustes"),
         {QStringLiteral("usuarios.ver"), QStringLiteral("usuarios.crear"), QStringLiteral("roles.gestionar"),
          QStringLiteral("roles.crear"), QStringLiteral("configuracion.ver")}},
    };
    return pages;
}

const NavigationPage* navigationPageFor(const QString& path) {
    // The slash added to the route keeps the match on whole segments: "/caja/x" belongs to
    // "/caja", while "/cajas" does not. The first hit wins, so a route nested in another one would
    // have to stand before it in the table.
    for (const auto& page : navigationPages())
        if (path == page.route || path.startsWith(page.route + QLatin1Char('/'))) return &page;
    return nullptr;
}

namespace {

bool anyKey(const QStringList& keys, const PermissionCheck& access) {
    // No keys means open to everyone, as for "/inicio"; without this line the loop would find no
    // key and lock such a page.
    if (keys.isEmpty()) return true;
    for (const auto& key : keys)
        if (access.can(key)) return true;
    return false;
}

}  // namespace

bool canOpen(const NavigationPage& page, const PermissionCheck& access) { return anyKey(page.permissionKeys, access); }

// Joined without URL encoding, so the parts must need none: the kardex gives
// "/reports?report=kardex".
QString GatedView::location() const { return route + QLatin1Char('?') + parameter + QLatin1Char('=') + value; }

const QList<GatedView>& gatedViews() {
    // The stock report and the kardex, from the hub's list or any link (the
    // low-stock notice's among them).
    static const QList<GatedView> views = {
        {QStringLiteral("Inventario / Stock"),
         QStringLiteral("/reports"),
         QStringLiteral("report"),
         QStringLiteral("inventario"),
         {QStringLiteral("inventario.ver")}},
        {QStringLiteral("Kardex de Inventario"),
         QStringLiteral("/reports"),
         QStringLiteral("report"),
         QStringLiteral("kardex"),
         {QStringLiteral("inventario.ver")}},
    };
    return views;
}

const GatedView* gatedViewFor(const QString& path, const QMap<QString, QString>& query) {
    // The path must match exactly. A parameter missing from the query reads as an empty string,
    // which equals no value in the table, so plain "/reports" is not a gated view.
    for (const auto& view : gatedViews())
        if (path == view.route && query.value(view.parameter) == view.value) return &view;
    return nullptr;
}

bool canOpen(const GatedView& view, const PermissionCheck& access) { return anyKey(view.permissionKeys, access); }
