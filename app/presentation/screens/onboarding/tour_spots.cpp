/*
 * Maps a tour step by plain lookup to the paths it allows, to the spot on a given screen, and to
 * the list of its dialog spots. Nothing is remembered between calls, so the caller passes in the
 * path and the state of the cart each time.
 */
#include "presentation/screens/onboarding/tour_spots.h"

using namespace std::chrono_literals;

QStringList tourAllowedPaths(TourStep step) {
    switch (step) {
        case TourStep::product:
            return {QStringLiteral("/productos")};
        case TourStep::openCash:
        case TourStep::sale:
            return {QStringLiteral("/inicio"), QStringLiteral("/ventas")};
        case TourStep::closure:
            return {QStringLiteral("/caja"), QStringLiteral("/caja/hoy")};
        // welcome, shifts and done land here.
        default:
            return {};
    }
}

// Step and path have to fit together: openCash allows "/ventas" but has no spot there, so that
// pair falls through to nullopt.
std::optional<TourSpot> tourScreenSpot(TourStep step, const QString& path, bool checkoutDone) {
    if (step == TourStep::product && path == QLatin1String("/productos"))
        return TourSpot{QStringLiteral("newProduct"), QStringLiteral("Toca aquí para crear tu producto"), true};
    if (step == TourStep::openCash && path == QLatin1String("/inicio"))
        return TourSpot{QStringLiteral("dashboardMain"), QStringLiteral("Toca aquí para abrir la caja"), true};
    if (step == TourStep::sale && path == QLatin1String("/inicio"))
        return TourSpot{QStringLiteral("dashboardMain"), QStringLiteral("Toca aquí para empezar a vender"), true};
    if (step == TourStep::sale && path == QLatin1String("/ventas")) {
        // The cart decides between the two sale hints. Neither has a spotlight, so the product
        // list and the rest of the screen stay usable while the hint shows.
        if (checkoutDone)
            return TourSpot{QStringLiteral("checkout"), QStringLiteral("Toca COBRAR para cobrar la venta"), false};
        return TourSpot{QStringLiteral("saleSearch"),
                        QStringLiteral("Busca tu producto aquí (o tócalo en la lista) para agregarlo al carrito"),
                        false};
    }
    if (step == TourStep::closure && (path == QLatin1String("/caja") || path == QLatin1String("/caja/hoy")))
        return TourSpot{QStringLiteral("closeBox"), QStringLiteral("Toca \"CERRAR CAJA\""), true};
    return std::nullopt;
}

// The lists are function statics, built on the first call and alive until the program ends, so the
// returned reference stays valid. Their order is the order of offering, so moving an entry can
// change which control is pointed at.
const std::vector<TourSpot>& tourDialogSpots(TourStep step) {
    static const std::vector<TourSpot> none;
    static const std::vector<TourSpot> product = {
        {QStringLiteral("productName"), QStringLiteral("Escribe el nombre del producto")},
        {QStringLiteral("productPrice"), QStringLiteral("Escribe el precio de venta")},
        {QStringLiteral("productSave"), QStringLiteral("Toca \"Agregar\" para guardarlo")},
    };
    static const std::vector<TourSpot> openCash = {
        {QStringLiteral("openingConfirm"), QStringLiteral("Coloca el monto inicial y presiona \"Aceptar\"")},
    };
    // Of the dialog spots only the amount has a time limit: it may rightly stay untouched, so the
    // hint must not wait for typing.
    static const std::vector<TourSpot> sale = {
        {QStringLiteral("paymentAmount"),
         QStringLiteral("Escribe con cuánto te paga el cliente. Si paga exacto, déjalo así"), false, 6000ms},
        {QStringLiteral("paymentConfirm"), QStringLiteral("Toca aquí para completar la venta")},
    };
    // The final confirmation opens over the count dialog, whose targets stay
    // registered: it must come first.
    static const std::vector<TourSpot> closure = {
        {QStringLiteral("closureFinalConfirm"), QStringLiteral("Toca para terminar el cierre")},
        {QStringLiteral("closureStart"), QStringLiteral("Toca \"Sí, continuar\"")},
        {QStringLiteral("closureReported"), QStringLiteral("Escribe aquí el dinero que contaste en caja")},
        {QStringLiteral("closureConfirm"), QStringLiteral("Toca \"Confirmar cierre\"")},
    };
    switch (step) {
        case TourStep::product:
            return product;
        case TourStep::openCash:
            return openCash;
        case TourStep::sale:
            return sale;
        case TourStep::closure:
            return closure;
        // The empty list is a static too, because a reference is returned.
        default:
            return none;
    }
}
