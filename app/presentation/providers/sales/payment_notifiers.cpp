/*
 * Holds the payment methods, the payments of each invoice asked for, and the change given in the
 * day's latest payment. The methods are seeded and then loaded one event loop turn after
 * construction, and are read again after each successful write. Payments are read on demand and
 * cached by invoice id; a set of ids being read makes overlapping calls wait for the first. The
 * last change follows a watched query and needs no call from outside.
 */
#include "presentation/providers/sales/payment_notifiers.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/console_output.h"
#include "infrastructure/domain/repositories/sales/payment_method_repository.h"
#include "presentation/providers/sales/next_turn.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>

// Whether a method is active is not considered, so old payments keep the name of a method since
// switched off.
std::optional<QString> PaymentMethodState::nameOf(qint64 methodId) const {
    for (const PaymentMethodModel& method : methods)
        if (method.id == methodId) return method.name;
    return std::nullopt;
}

PaymentMethodNotifier::PaymentMethodNotifier(PaymentMethodRepository& repository) : _repository(repository) {
    // Queued so that construction returns before the database is touched; the call is dropped if
    // the notifier is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { _initialize(); }, Qt::QueuedConnection);
}

void PaymentMethodNotifier::_initialize() {
    consoleLine(QStringLiteral("🟣 [PaymentMethodNotifier] Inicializando..."));
    try {
        // Seeding comes before loading so that the first list already holds the defaults. If it
        // fails, no load follows and only the error changes in the state.
        _repository.seedDefaultMethods();
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("❌ [PaymentMethodNotifier] Error al inicializar: ") + exceptionMessage(error));
        publish({state().methods, state().isLoading, exceptionMessage(error)});
        return;
    }
    loadMethods();
}

void PaymentMethodNotifier::loadMethods() {
    consoleLine(QStringLiteral("🔄 [PaymentMethodNotifier] Cargando métodos de pago..."));
    publish({state().methods, true, std::nullopt});
    try {
        std::vector<PaymentMethodModel> methods = _repository.getAllMethods();
        consoleLine(
            QStringLiteral("✅ [PaymentMethodNotifier] Se cargaron %1 métodos de pago.").arg(qsizetype(methods.size())));
        for (const PaymentMethodModel& method : methods)
            consoleLine(QStringLiteral("   → ID: %1, Nombre: %2, Activo: %3")
                            .arg(method.id)
                            .arg(method.name, method.isActive ? QStringLiteral("true") : QStringLiteral("false")));
        publish({std::move(methods), false, std::nullopt});
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("❌ [PaymentMethodNotifier] Error al cargar métodos: ") + exceptionMessage(error));
        publish({state().methods, false, exceptionMessage(error)});
    }
}

void PaymentMethodNotifier::addMethod(const PaymentMethodModel& method) {
    consoleLine(QStringLiteral("➕ [PaymentMethodNotifier] Agregando método: ") + method.name);
    _repository.addPaymentMethod(method);
    loadMethods();
}

void PaymentMethodNotifier::updateMethod(const PaymentMethodModel& method) {
    consoleLine(QStringLiteral("📝 [PaymentMethodNotifier] Actualizando método ID: %1").arg(method.id));
    _repository.updatePaymentMethod(method);
    loadMethods();
}

const std::vector<PaymentModel>* PaymentState::of(qint64 invoiceId) const {
    const auto found = paymentsByInvoice.find(invoiceId);
    // Points into this state's own map, so it must not be kept beyond the state. An invoice read
    // and found without payments gives an empty vector, not null, and so counts as cached.
    return found == paymentsByInvoice.end() ? nullptr : &found->second;
}

PaymentNotifier::PaymentNotifier(PaymentRepository& repository) : _repository(repository) {}

QCoro::Task<void> PaymentNotifier::loadPaymentsByInvoice(qint64 invoiceId) {
    QPointer<PaymentNotifier> self(this);
    // Each repaint of a pending row asks again: one read per invoice.
    while (self && _reading.count(invoiceId)) co_await nextTurn(this);
    if (!self || state().of(invoiceId)) co_return;
    // Marked before the publish and the wait below, since both can let another request for the
    // same invoice in.
    _reading.insert(invoiceId);
    consoleLine(QStringLiteral("⏳ [PaymentNotifier] Cargando pagos de factura %1...").arg(invoiceId));
    QElapsedTimer elapsed;
    elapsed.start();
    publish(state());
    // Gives the event loop a turn before the read, which blocks this thread while it runs.
    co_await nextTurn(this);
    if (!self) co_return;
    try {
        std::vector<PaymentModel> payments = _repository.getPaymentsByInvoice(invoiceId);
        consoleLine(QStringLiteral("✅ [PaymentNotifier] Pagos de factura %1 cargados (%2 registros) en %3 ms")
                        .arg(invoiceId)
                        .arg(qsizetype(payments.size()))
                        .arg(elapsed.elapsed()));
        // The state is taken only now, after the wait, so payments cached for other invoices in
        // the meantime are not overwritten.
        PaymentState next = state();
        next.paymentsByInvoice[invoiceId] = std::move(payments);
        // Released before publishing: a listener that asks again finds the invoice cached and no
        // read pending.
        _reading.erase(invoiceId);
        publish(std::move(next));
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("❌ [PaymentNotifier] Error al cargar pagos de factura %1: ").arg(invoiceId) +
                    exceptionMessage(error));
        PaymentState next = state();
        next.error = exceptionMessage(error);
        _reading.erase(invoiceId);
        publish(std::move(next));
    }
}

LastChangeNotifier::LastChangeNotifier(PaymentRepository& payments, const Clock& clock) : StateNotifier(std::nullopt) {
    const QDateTime startOfDay(clock.now().date(), QTime(0, 0));
    _query = payments.watchLastChangeGiven(startOfDay);
    auto take = [this] {
        // Two levels of optional: without a result yet nothing is published, while a result that
        // holds no payment is published as none.
        if (_query->value()) publish(*_query->value());
    };
    connect(_query.get(), &WatchedQueryBase::changed, this, take);
    // Takes a result that was there before the connection; later ones arrive through the signal.
    take();
}
