#pragma once
// The payment methods as every screen names them, the payments of the sales
// on the dashboard (read once per sale and kept), and the change of the
// day's latest payment.

#include "core/state/state_notifier.h"
#include "core/state/watched_query.h"
#include "domain/models/payment_method_model.h"
#include "domain/models/payment_model.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class Clock;
class PaymentMethodRepository;
class PaymentRepository;

struct PaymentMethodState {
    std::vector<PaymentMethodModel> methods;
    bool isLoading = false;
    std::optional<QString> error;

    // The method's name, none when no method has the id.
    std::optional<QString> nameOf(qint64 methodId) const;
};

class PaymentMethodNotifier final : public StateNotifier<PaymentMethodState> {
public:
    // Starts empty; on the next turn of the event loop it seeds the two
    // default methods into an empty table and loads the list.
    explicit PaymentMethodNotifier(PaymentMethodRepository& repository);

    // A failure is kept in `error`, the old list stays.
    void loadMethods();
    // Failures of the write reach the caller; the list is then not reloaded.
    void addMethod(const PaymentMethodModel& method);
    void updateMethod(const PaymentMethodModel& method);

private:
    void _initialize();

    PaymentMethodRepository& _repository;
};

struct PaymentState {
    std::map<qint64, std::vector<PaymentModel>> paymentsByInvoice;
    std::optional<QString> error;

    // The cached payments, null when the invoice was not read yet.
    const std::vector<PaymentModel>* of(qint64 invoiceId) const;
};

class PaymentNotifier final : public StateNotifier<PaymentState> {
public:
    explicit PaymentNotifier(PaymentRepository& repository);

    // Reads the invoice's payments once per run and keeps them; a cached
    // invoice reads nothing, and a read already running is waited for
    // instead of starting a second one. A failure leaves the invoice out of
    // the cache (a later call reads again) and is kept in `error`.
    QCoro::Task<void> loadPaymentsByInvoice(qint64 invoiceId);

private:
    PaymentRepository& _repository;
    std::set<qint64> _reading;
};

// The change given in the newest payment of today (local time), none without
// one; again after every change of the payments.
class LastChangeNotifier final : public StateNotifier<std::optional<double>> {
public:
    LastChangeNotifier(PaymentRepository& payments, const Clock& clock);

private:
    std::unique_ptr<WatchedQuery<std::optional<double>>> _query;
};
