/*
 * Supplies the list of permissions that seeding compares with the stored ones. ensurePermissions
 * inserts the entries whose key the database lacks, and defaultRolePermissions copies the keys for
 * the roles that get them all. After that, resetDefaultGrants looks each granted key up among the
 * stored permissions, so the entries have to be inserted before the grants are reset, as
 * initializeSeedData does.
 */
#include "infrastructure/database/seeds/default_permissions.h"

// The key alone decides whether an entry is already stored. A changed name or module therefore
// does not reach a database that holds the key, and a renamed key is inserted as a new permission
// while the old row stays. Each key may stand here only once: ensurePermissions collects the
// stored keys before it inserts, so it would try to insert a repeated new key twice. Keys in
// Vendedor's fixed list must be spelt as they are here. The module does not follow from the key's
// prefix: "categorias.ver" belongs to "Productos" and "usuarios.ver" to "Ajustes".
const std::vector<DefaultPermission>& defaultPermissions() {
    // "gastos.registrabono" is spelt as installations already store it.
    static const std::vector<DefaultPermission> permissions = {
        {QStringLiteral("ventas.crear"), QStringLiteral("Crear venta"), QStringLiteral("Ventas")},
        // Checked nowhere (sales are voided, never edited); seeded because
        // installations and their roles already hold it.
        {QStringLiteral("ventas.editar"), QStringLiteral("Editar venta"), QStringLiteral("Ventas")},
        {QStringLiteral("ventas.cancelar"), QStringLiteral("Cancelar venta"), QStringLiteral("Ventas")},
        {QStringLiteral("productos.agregar"), QStringLiteral("Agregar producto"), QStringLiteral("Productos")},
        {QStringLiteral("productos.eliminar"), QStringLiteral("Eliminar producto"), QStringLiteral("Productos")},
        {QStringLiteral("productos.editar"), QStringLiteral("Editar producto"), QStringLiteral("Productos")},
        {QStringLiteral("categorias.ver"), QStringLiteral("Ver categorías"), QStringLiteral("Productos")},
        {QStringLiteral("categorias.crear"), QStringLiteral("Crear categorías"), QStringLiteral("Productos")},
        {QStringLiteral("categorias.eliminar"), QStringLiteral("Eliminar categorías"), QStringLiteral("Productos")},
        {QStringLiteral("categorias.editar"), QStringLiteral("Editar categorías"), QStringLiteral("Productos")},
        {QStringLiteral("clientes.agregar"), QStringLiteral("Agregar clientes"), QStringLiteral("Clientes")},
        {QStringLiteral("clientes.editar"), QStringLiteral("Editar clientes"), QStringLiteral("Clientes")},
        {QStringLiteral("clientes.eliminar"), QStringLiteral("Eliminar clientes"), QStringLiteral("Clientes")},
        {QStringLiteral("caja.ver_cierres"), QStringLiteral("Ver cierres anteriores"), QStringLiteral("Caja")},
        {QStringLiteral("caja.abrir"), QStringLiteral("Abrir caja"), QStringLiteral("Caja")},
        {QStringLiteral("caja.cerrar"), QStringLiteral("Cerrar caja"), QStringLiteral("Caja")},
        {QStringLiteral("caja.retirar"), QStringLiteral("Retirar dinero"), QStringLiteral("Caja")},
        {QStringLiteral("caja.agregar"), QStringLiteral("Agregar dinero"), QStringLiteral("Caja")},
        {QStringLiteral("usuarios.ver"), QStringLiteral("Ver usuarios"), QStringLiteral("Ajustes")},
        {QStringLiteral("usuarios.crear"), QStringLiteral("Crear usuarios"), QStringLiteral("Ajustes")},
        {QStringLiteral("usuarios.editar"), QStringLiteral("Editar usuarios"), QStringLiteral("Ajustes")},
        {QStringLiteral("usuarios.eliminar"), QStringLiteral("Eliminar usuarios"), QStringLiteral("Ajustes")},
        {QStringLiteral("planilla.abrirperiodo"), QStringLiteral("Abrir Periodo Nómina"), QStringLiteral("Planilla")},
        {QStringLiteral("planilla.cerrarperiodo"), QStringLiteral("Cerrar Periodo Nómina"), QStringLiteral("Planilla")},
        {QStringLiteral("planilla.imprimirreporte"), QStringLiteral("Imprimir Reporte de Planilla"),
         QStringLiteral("Planilla")},
        {QStringLiteral("empleados.crear"), QStringLiteral("Crear Empleado"), QStringLiteral("Empleados")},
        {QStringLiteral("empleados.editar"), QStringLiteral("Editar Empleado"), QStringLiteral("Empleados")},
        {QStringLiteral("empleados.eliminar"), QStringLiteral("Eliminar Empleado"), QStringLiteral("Empleados")},
        {QStringLiteral("gastos.registrarvale"), QStringLiteral("Registrar Vale"), QStringLiteral("Movimientos")},
        {QStringLiteral("gastos.registrabono"), QStringLiteral("Registrar Abono"), QStringLiteral("Movimientos")},
        {QStringLiteral("gastos.registrarextra"), QStringLiteral("Registrar Extra/Bono"),
         QStringLiteral("Movimientos")},
        {QStringLiteral("gastos.registrardeduccion"), QStringLiteral("Registrar Deducción"),
         QStringLiteral("Movimientos")},
        {QStringLiteral("gastos.verhistorial"), QStringLiteral("Ver Historial Completo"),
         QStringLiteral("Movimientos")},
        {QStringLiteral("inventario.ver"), QStringLiteral("Ver inventario"), QStringLiteral("Inventario")},
        {QStringLiteral("inventario.ajustar"), QStringLiteral("Ajustar stock"), QStringLiteral("Inventario")},
    };
    // The list is static, built on the first call, so callers may keep the reference and loop over
    // it without a copy.
    return permissions;
}
