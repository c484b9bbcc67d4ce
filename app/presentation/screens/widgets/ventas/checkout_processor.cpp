/*
 * Carries a confirmed payment from the payment dialog to a stored sale, its cloud upload and its
 * printed receipt. The order is fixed: wait for the settings, check the session and the cart,
 * record the sale, and only then clear the cart, free the processing flag, and start the catalogue
 * reload, the upload and the printing. Failures before or during the recording leave the cart as
 * it was, while those of the reload and the upload are only logged, since the sale is already
 * stored. The same settings and cart also answer whether more units of a product may be added.
 */
#include "presentation/screens/widgets/ventas/checkout_processor.h"

#include "core/app_error.h"
#include "core/format/money.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/cloud_business_id.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/checkout_printer_service.h"
#include "presentation/screens/widgets/ventas/checkout_utils.h"
#include "presentation/utils/storage_error_text.h"
#include "presentation/widgets/common/app_dialog.h"

#include <QMetaObject>
#include <QPointer>
#include <QTime>
#include <QWidget>

// Holds the flag until the checkout ends, unless it was let go of before.
struct CheckoutProcessor::ProcessingScope {
    // Each checkout takes a new number, so the destructor can tell its own hold from a later one.
    // Say checkout 1 lets go early and is still printing when checkout 2 starts: the holder is 2,
    // so the end of checkout 1 leaves it alone and the flag stays set for checkout 2.
    ProcessingScope() : mine(++_lastHolder) { _holder = mine; }
    ~ProcessingScope() {
        if (_holder == mine) _holder = 0;
    }
    const int mine;
    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;
};

namespace {

// Every refusal before the recording goes through here, so the log keeps the reason even when the
// screen no longer shows it.
void refuse(const QWidget* context, const QString& message) {
    LogSink::log(QStringLiteral("⛔ [Checkout] Venta rechazada: ") + message);
    CheckoutUtils::showErrorSnackBar(context, message);
}

void showSaveError(QWidget* context, const QString& detail) {
    DialogOptions options;
    options.barrierDismissible = false;
    DialogHost::openOver(
        context,
        [&detail] {
            auto* dialog = new AppDialog({QStringLiteral("Error al Guardar"), QStringLiteral("Detalle: ") + detail,
                                          QStringLiteral("OK"), std::nullopt, QIcon(), std::nullopt});
            dialog->setObjectName(QStringLiteral("checkoutSaveError"));
            return dialog;
        },
        options);
}

// Sent in the background; only a sent sale is marked, so that the catch-up
// sends the others later.
QCoro::Task<void> uploadSale(CloudSyncService& cloud, QPointer<InvoiceNotifier> invoices, QString businessId,
                             QString cashier, QString closureId, int hour, qint64 invoiceId,
                             std::vector<CloudProductLine> products, double total,
                             std::vector<CloudPaymentLine> payments) {
    // The lists and texts were taken by value because this coroutine goes on after its caller has
    // returned; the cloud service is a plain reference and must outlive the sending.
    try {
        auto sending =
            cloud.syncSale(std::move(businessId), std::optional<QString>(std::move(cashier)), std::move(closureId),
                           hour, invoiceId, std::move(products), total, std::move(payments));
        co_await std::move(sending);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ Falló subida a nube en background: ") + exceptionMessage(error));
        co_return;
    }
    // The notifier may have been destroyed during the sending, in which case the pointer is null
    // and the mark is skipped.
    if (invoices) invoices->markAsSynced(invoiceId);
}

// Runs after the commit, so any exception while the data is gathered ends here instead of making a
// stored sale look failed. Without a business id nothing is sent.
void startUpload(const VentasScreenDeps& deps, const GeneralSettingsModel& settings, const RecordedSale& stored,
                 const SaleDraft& sale) {
    try {
        const std::optional<QString> businessId = deps.cloudBusinessId(settings);
        if (!businessId) return;
        std::vector<CloudProductLine> products;
        for (const CartItem& line : sale.lines)
            products.push_back({line.product.name, line.cant, line.product.price, line.total()});
        const PaymentMethodState& methods = deps.paymentMethods.get().state();
        std::vector<CloudPaymentLine> payments;
        // The payments hold only method ids, so the names are looked up now; an id no longer known
        // is sent as "Desconocido" rather than dropped, which keeps its amount in the list.
        for (const PaymentEntry& entry : sale.payments)
            payments.push_back({methods.nameOf(entry.methodId).value_or(QStringLiteral("Desconocido")), entry.amount});
        const int hour = deps.clock.get().now().time().hour();
        QPointer<InvoiceNotifier> invoices(&deps.invoices.get());
        // The returned task is not awaited: it runs up to its first suspension and then goes on by
        // itself, so a slow network does not hold back the message or the receipt.
        uploadSale(deps.cloudSync.get(), invoices, *businessId, sale.userName, QString::number(stored.closureId), hour,
                   stored.invoiceId, std::move(products), sale.total, std::move(payments));
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("⚠️ Error configuración cloud: ") + exceptionMessage(error));
    }
}

}  // namespace

bool CheckoutProcessor::isProcessing() { return _holder != 0; }

QCoro::Task<void> CheckoutProcessor::processPaymentResult(QWidget* context, PaymentResult result,
                                                          VentasScreenDeps deps) {
    // Lives in this outer coroutine's frame, so every early return of the inner one, and an
    // exception too, frees the flag.
    ProcessingScope processing;
    auto checkout = _processPaymentResult(context, std::move(result), std::move(deps));
    co_await std::move(checkout);
}

QCoro::Task<void> CheckoutProcessor::_processPaymentResult(QWidget* context, PaymentResult result,
                                                           VentasScreenDeps deps) {
    // Follows the widget across the waits below: it turns null if the screen is destroyed, where
    // the raw pointer would dangle.
    QPointer<QWidget> screen(context);
    LogSink::log(QStringLiteral("💰 [Checkout] Iniciando proceso de cobro..."));
    if (!result.confirmed) co_return;
    if (!screen) {
        LogSink::log(QStringLiteral("❌ Contexto desmontado al inicio. Abortando."));
        co_return;
    }

    // Inventory and cloud choices decide what is written: no sale without them.
    GeneralSettingsNotifier& settingsNotifier = deps.generalSettings.get();
    // This wait may let the user leave the screen, hence the second check after it. The session,
    // the cart and the customer are read only afterwards, so the sale uses their state at
    // recording time, and no further wait comes before the commit.
    auto loaded = recordLoaded(settingsNotifier);
    const AsyncValue<GeneralSettingsModel> settingsState = co_await std::move(loaded);
    if (!screen) {
        LogSink::log(QStringLiteral("❌ Contexto desmontado al inicio. Abortando."));
        co_return;
    }
    if (!settingsState.value()) {
        refuse(screen, QString::fromUtf8(kNoSettings));
        co_return;
    }
    const GeneralSettingsModel settings = *settingsState.value();

    // A copy, so the user checked here is the one written on the sale. An open administrator
    // session is refused even when a user is signed in.
    const AuthState auth = deps.auth.get().state();
    if (auth.adminSessionUntil) {
        refuse(screen, QString::fromUtf8(kAdminSession));
        co_return;
    }
    if (!auth.user) {
        refuse(screen, QString::fromUtf8(kNoUser));
        co_return;
    }
    if (!SalePermission::allows(auth, deps.saleUnlock.get())) {
        refuse(screen, QString::fromUtf8(SalePermission::kDenied));
        co_return;
    }

    CartNotifier& cart = deps.cart.get();
    auto& selected = deps.selectedCustomer.get();
    SaleRecorder& recorder = deps.saleRecorder.get();
    SaleDraft sale;
    // The lines are copied because the cart is cleared before the upload reads them. The total
    // comes from the cart too, not from the payment result.
    sale.lines = cart.state();
    sale.total = deps.cartTotal.get().state();
    if (sale.lines.empty()) {
        refuse(screen, QString::fromUtf8(kEmptyCart));
        co_return;
    }
    sale.credit = result.isCreditSale();
    // The id is read without a test, so isCreditSale() must hold only when the result has a
    // customer. Id 1 is the "Consumidor final", who cannot owe.
    if (sale.credit && *result.customerId == 1) {
        refuse(screen, QString::fromUtf8(kCreditToDefault));
        co_return;
    }
    // A reference into the notifier's state, which is emptied after the commit; what is needed
    // later is copied into the sale first.
    const std::optional<CustomerModel>& chosen = selected.state();
    const SaleCustomer customer =
        recorder.customerFor(result.customerId, chosen ? std::optional<qint64>(chosen->id) : std::nullopt,
                             chosen ? chosen->name : QString());
    sale.customerId = customer.id;
    sale.customerName = customer.name;
    LogSink::log(QStringLiteral("Datos listos. Cliente: %1. Total: %2.").arg(customer.name).arg(sale.total, 0, 'f', 2));

    sale.payments = result.payments;
    if (sale.credit) {
        sale.advance = result.advance();
        // With a total of 100, an advance of 30 leaves a balance of 70. An advance of 120 gives
        // -20 and is refused as above the total; one of -10 gives 110, more than the total, and is
        // refused as negative. An advance of exactly 100 passes with a balance of 0.
        sale.balance = Money::roundToCents(sale.total - sale.advance);
        if (Money::compare(sale.balance, 0.0) < 0) {
            refuse(screen, QString::fromUtf8(kAdvanceAboveTotal));
            co_return;
        }
        if (Money::compare(sale.balance, sale.total) > 0) {
            refuse(screen, QString::fromUtf8(kNegativeAdvance));
            co_return;
        }
    }
    sale.userId = auth.user->id;
    sale.userName = auth.user->username;
    sale.inventory = settings.enableInventory;
    sale.date = deps.clock.get().now();

    RecordedSale stored;
    try {
        // On an exception the function returns before the cart and the customer are cleared, so
        // the cashier can try again with the same data.
        stored = recorder.record(sale);
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("🔥 ERROR CRÍTICO CHECKOUT"), exceptionMessage(error));
        if (screen) showSaveError(screen, storageErrorText(error, QStringLiteral("la venta no se guardó")));
        co_return;
    }

    LogSink::log(QStringLiteral("✅ Venta guardada localmente ID: %1 (Es Crédito: %2)")
                     .arg(stored.invoiceId)
                     .arg(sale.credit ? QStringLiteral("true") : QStringLiteral("false")));
    cart.clearCart();
    selected.set(std::nullopt);
    // Comes after the clearing: freed earlier, the flag would let a second payment start on the
    // cart just sold.
    _holder = 0;
    if (sale.inventory) {
        // Started, not waited for: the catalogue shows the new stock soon after.
        QPointer<ProductsNotifier> products(&deps.products.get());
        // Queued on the notifier, so the reload waits for the event loop and is dropped if the
        // notifier is destroyed first. The exception is caught inside because it must not escape
        // into Qt's event handling.
        QMetaObject::invokeMethod(
            products,
            [products] {
                try {
                    if (products) products->loadProducts();
                } catch (const std::exception& error) {
                    LogSink::log(QStringLiteral("No se pudo recargar el catálogo tras la venta"),
                                 exceptionMessage(error));
                }
            },
            Qt::QueuedConnection);
    }
    startUpload(deps, settings, stored, sale);

    if (!screen) {
        LogSink::log(QStringLiteral("⚠️ Usuario navegó fuera. Se omite notificación e impresión."));
    } else {
        CheckoutUtils::showSuccessSnackBar(screen, deps, stored.invoiceId);
        LogSink::log(QStringLiteral("🖨️ Intentando imprimir..."));
        auto printing =
            CheckoutPrinterService::handleAutoPrint(screen, sale.customerName, stored.invoiceId, result, deps);
        co_await std::move(printing);
    }
    LogSink::log(QStringLiteral("🏁 Proceso finalizado."));
}

// Settings not yet loaded put no limit here. With a stock of 10 and 8 units in the cart, 2 are
// available: asking for 2 passes and asking for 3 is refused with that number.
bool canSellProduct(const QWidget* context, const VentasScreenDeps& deps, const ProductModel& product,
                    qint64 quantity) {
    const GeneralSettingsModel* settings = deps.generalSettings.get().state().value();
    if (!settings || !settings->enableInventory || !settings->blockSaleWhenOutOfStock) return true;
    const qint64 available = product.stock - deps.cart.get().unitsOf(product.id);
    if (quantity <= available) return true;
    // Nothing left, or a cart already beyond the stock, gets the other text, so no zero or
    // negative count is shown.
    const QString message =
        available > 0 ? QStringLiteral("Solo hay %1 unidades disponibles de %2.").arg(available).arg(product.name)
                      : product.name + QStringLiteral(" no tiene stock disponible.");
    if (context) Toast::showMessage(context, message, ToastKind::error);
    return false;
}
