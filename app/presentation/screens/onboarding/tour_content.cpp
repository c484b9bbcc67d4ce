/*
 * Holds the tour's texts, with one builder for each step and tourContentFor to choose among them.
 * A step that sends the user to a screen carries a route and a bar title, while a step that is
 * only read has neither. The shift setting changes two steps: the body of the shifts step and the
 * list of the closure step. The payment tip has the same shape but belongs to no step, so it has a
 * function of its own.
 */
#include "presentation/screens/onboarding/tour_content.h"

namespace {
const QString kItemsTitle = QStringLiteral("Cómo hacerlo");

// Starts in lower case because it always follows a colon; both variants of the shifts text share
// it, so an edit here changes both.
const QString kShiftsTail = QStringLiteral(
    "cada cajero abre y cierra su propio turno con su usuario, mientras la caja global sigue abierta todo el día. "
    "Así sabes cuánto vendió y cuánto entregó cada uno.");

// The list announces the tasks of the steps that follow, in their order, so adding, removing or
// moving a step calls for an edit here too. With no route and no bar title, this step is only
// read.
TourStepContent welcome() {
    return {.icon = QStringLiteral("waving_hand"),
            .sideTitle = QStringLiteral("Bienvenido a Tolvano"),
            .title = QStringLiteral("¡Qué alegría tenerte aquí!"),
            .body = QStringLiteral("Te acompañamos en tus primeros pasos para que en unos minutos ya estés vendiendo. "
                                   "Vamos a hacerlo juntos, en tu propio sistema:"),
            .items = {QStringLiteral("Crear tu primer producto"), QStringLiteral("Abrir la caja"),
                      QStringLiteral("Conocer los turnos"), QStringLiteral("Hacer tu primera venta"),
                      QStringLiteral("Hacer tu primer cierre")},
            .itemsTitle = kItemsTitle,
            .buttonLabel = QStringLiteral("¡Empecemos!"),
            .route = std::nullopt,
            .barTitle = std::nullopt};
}

// The route and the bar title go together: the first names the screen where the task is done, the
// second is the short form of the task. The quoted button name is plain text with no tie to the
// real button, so renaming that button means changing it here as well.
TourStepContent product() {
    return {
        .icon = QStringLiteral("inventory_2"),
        .sideTitle = QStringLiteral("Tu primer producto"),
        .title = QStringLiteral("Creemos tu primer producto"),
        .body = QStringLiteral("Todo lo que vendes vive en Productos. Con un nombre y un precio ya lo puedes vender."),
        .items = {QStringLiteral("Ve a Productos y toca \"Nuevo Producto\"."),
                  QStringLiteral("Escribe el nombre y el precio."), QStringLiteral("Toca Guardar.")},
        .itemsTitle = kItemsTitle,
        .buttonLabel = QStringLiteral("Hagámoslo"),
        .route = QStringLiteral("/productos"),
        .barTitle = QStringLiteral("Crea tu primer producto")};
}

// The task is done on the home page, hence "/inicio", which is also the screen the first item
// names. Route and item text have to change together.
TourStepContent openCash() {
    return {.icon = QStringLiteral("lock_open"),
            .sideTitle = QStringLiteral("Abrir la caja"),
            .title = QStringLiteral("Ahora, abramos la caja"),
            .body = QStringLiteral("Antes de vender se abre la caja con el dinero con que empiezas el día (el "
                                   "sencillo para dar vuelto)."),
            .items = {QStringLiteral("En Inicio toca \"Abrir Caja Global\"."),
                      QStringLiteral("Escribe el monto con que empiezas."), QStringLiteral("Confirma.")},
            .itemsTitle = kItemsTitle,
            .buttonLabel = QStringLiteral("Hagámoslo"),
            .route = QStringLiteral("/inicio"),
            .barTitle = QStringLiteral("Abre la caja")};
}

TourStepContent shifts(bool enableShifts) {
    // With shifts on, the body is the opening plus the shared tail. With shifts off, the opening
    // offers them instead, and a second paragraph, set apart by the blank line, tells where to
    // turn them on.
    const QString body = enableShifts ? QStringLiteral("Tienes los turnos activados: ") + kShiftsTail
                                      : QStringLiteral("Puedes activar los turnos: ") + kShiftsTail +
                                            QStringLiteral("\n\nSe activan cuando quieras en Ajustes → Caja.");
    return {.icon = QStringLiteral("groups"),
            .sideTitle = QStringLiteral("Turnos"),
            .title = QStringLiteral("¿Trabajas con varios cajeros?"),
            .body = body,
            .items = {},
            .itemsTitle = kItemsTitle,
            .buttonLabel = QStringLiteral("Entendido"),
            .route = std::nullopt,
            .barTitle = std::nullopt};
}

// The route leads to the sales page, although the body speaks of Inicio: that is where a trial
// sale can be voided afterwards, not where this step takes place.
TourStepContent sale() {
    return {.icon = QStringLiteral("point_of_sale"),
            .sideTitle = QStringLiteral("Primera venta"),
            .title = QStringLiteral("¡Hora de tu primera venta!"),
            .body = QStringLiteral("Si es una venta de prueba, después la puedes anular desde Inicio."),
            .items = {QStringLiteral("Toca \"Nueva Venta\"."), QStringLiteral("Agrega tu producto al carrito."),
                      QStringLiteral("Presiona COBRAR, elige cómo te pagan y confirma.")},
            .itemsTitle = kItemsTitle,
            .buttonLabel = QStringLiteral("Hagámoslo"),
            .route = QStringLiteral("/ventas"),
            .barTitle = QStringLiteral("Haz tu primera venta")};
}

TourStepContent closure(bool enableShifts) {
    // A cashier's own shift has to be closed before the register, so that item comes first when
    // shifts are on. The list then has four items, and three when they are off.
    QStringList items;
    if (enableShifts) items << QStringLiteral("Primero cierra tu turno.");
    items << QStringLiteral("Ve a Caja y toca \"CERRAR CAJA\".")
          << QStringLiteral("Escribe lo que contaste en cada método de pago.") << QStringLiteral("Confirma el cierre.");
    return {
        .icon = QStringLiteral("receipt_long"),
        .sideTitle = QStringLiteral("Cierre de caja"),
        .title = QStringLiteral("Último paso: el cierre"),
        .body = QStringLiteral("Al final del día se cierra la caja: cuentas el dinero y el sistema te dice si cuadra."),
        .items = items,
        .itemsTitle = kItemsTitle,
        .buttonLabel = QStringLiteral("Hagámoslo"),
        .route = QStringLiteral("/caja"),
        .barTitle = QStringLiteral("Haz tu primer cierre")};
}

// The body sums up the tasks of the tour, so it has to agree with the steps above. The items are
// empty, though the list title is still filled in.
TourStepContent done() {
    return {.icon = QStringLiteral("celebration"),
            .sideTitle = QStringLiteral("¡Todo listo!"),
            .title = QStringLiteral("¡Lo lograste!"),
            .body = QStringLiteral("Creaste tu primer producto, abriste la caja, hiciste tu primera venta y tu primer "
                                   "cierre. Eso es lo esencial del día a día.\n\nExplora el menú a tu ritmo: "
                                   "clientes, inventario, reportes y mucho más. ¡Te deseamos muchas ventas!"),
            .items = {},
            .itemsTitle = kItemsTitle,
            .buttonLabel = QStringLiteral("¡A vender!"),
            .route = std::nullopt,
            .barTitle = std::nullopt};
}
}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a step added
// without a text.
TourStepContent tourContentFor(TourStep step, bool enableShifts) {
    switch (step) {
        case TourStep::welcome:
            return welcome();
        case TourStep::product:
            return product();
        case TourStep::openCash:
            return openCash();
        case TourStep::shifts:
            return shifts(enableShifts);
        case TourStep::sale:
            return sale();
        case TourStep::closure:
            return closure(enableShifts);
        case TourStep::done:
            return done();
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to TourStep;
    // it gets the closing text, which has no route, rather than a task.
    return done();
}

// Uses its own list title, because its items tell where a setting is found and are not steps to
// carry out.
TourStepContent tourPaymentTipContent() {
    return {.icon = QStringLiteral("payments"),
            .sideTitle = QStringLiteral("Formas de pago"),
            .title = QStringLiteral("Cobra como prefieran tus clientes"),
            .body = QStringLiteral("Además de efectivo, puedes agregar tus propios métodos de pago (tarjeta, SINPE "
                                   "Móvil, transferencia…) e incluso activar las ventas a crédito para tus clientes "
                                   "de confianza."),
            .items = {QStringLiteral("Ajustes → Facturación → Métodos de pago"),
                      QStringLiteral("Ahí mismo activa \"Habilitar Ventas a Crédito\"")},
            .itemsTitle = QStringLiteral("Dónde se configura"),
            .buttonLabel = QStringLiteral("Entendido"),
            .route = std::nullopt,
            .barTitle = std::nullopt};
}
