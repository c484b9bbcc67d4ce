#pragma once
// Turns a confirmed payment result into a stored sale. Refusals and failures
// are shown and logged, never passed on: the cart and the chosen customer
// then stay as they were and nothing is stored. After the commit the cart is
// emptied, the sale goes to the cloud in the background, and while the sales
// screen is still shown its message appears and the receipt prints.
//
//   co_await CheckoutProcessor::processPaymentResult(screen, result, deps);

#include "domain/models/payment_result.h"
#include "domain/models/product_model.h"

#include <qcoro/qcorotask.h>
#include <QString>

struct VentasScreenDeps;
class QWidget;

class CheckoutProcessor {
public:
    static constexpr const char* kAdminSession =
        "Hay una sesión temporal de administrador abierta. Termínela para poder vender.";
    static constexpr const char* kNoUser = "Error crítico: No hay usuario en sesión.";
    static constexpr const char* kNoSettings =
        "No se pudo leer la configuración general; la venta no se guardó. Intente de nuevo.";
    static constexpr const char* kEmptyCart = "El carrito está vacío";
    static constexpr const char* kCreditToDefault =
        "No puede dar crédito al \"Consumidor final\". Elija un cliente específico.";
    static constexpr const char* kAdvanceAboveTotal = "El adelanto supera el total de la venta a crédito.";
    static constexpr const char* kNegativeAdvance = "El adelanto de una venta a crédito no puede ser negativo.";

    // Set from the start of a checkout until its cart has been emptied or it
    // has ended: no payment dialog opens meanwhile.
    static bool isProcessing();
    static QCoro::Task<void> processPaymentResult(QWidget* context, PaymentResult result, VentasScreenDeps deps);

private:
    // The checkout itself.
    static QCoro::Task<void> _processPaymentResult(QWidget* context, PaymentResult result, VentasScreenDeps deps);

    struct ProcessingScope;
    // The checkout holding the flag, 0 for none. A checkout lets go of it once
    // its cart is emptied, so a next one may start while this one still prints.
    inline static int _holder = 0;
    inline static int _lastHolder = 0;
};

// Whether `quantity` more of the product may enter the cart: always, unless
// inventory and the out-of-stock block are both on; then only while the
// cart's units of it and the quantity stay within its stock. A refusal has
// shown its message on `context`.
bool canSellProduct(const QWidget* context, const VentasScreenDeps& deps, const ProductModel& product,
                    qint64 quantity = 1);
