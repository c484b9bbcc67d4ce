/*
 * Reads the credit ledger asynchronously and publishes it when its invoices changed. Table commits
 * and direct calls both end in reload, where two flags let one read run at a time and merge the
 * requests that arrive meanwhile.
 */
#include "presentation/providers/receivables/receivables_notifier.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/domain/repositories/receivables/receivables_repository.h"

#include <QPointer>

ReceivablesNotifier::ReceivablesNotifier(ReceivablesRepository& repository)
    : StateNotifier(AsyncValue<CreditLedger>::loading()), _repository(repository) {
    connect(&_repository.changes(), &TableChangeBus::tablesChanged, this, &ReceivablesNotifier::_onTablesChanged);
    reload();
}

void ReceivablesNotifier::_onTablesChanged(const TableSet& tables) {
    if (ReceivablesRepository::changesLedger(tables)) reload();
}

QCoro::Task<void> ReceivablesNotifier::reload() {
    // Three calls during one read set the same flag three times and cost one further read, not
    // three.
    if (_loading) {
        _again = true;
        co_return;
    }
    // The notifier may be destroyed while the read is awaited; after resuming, no member may be
    // touched before this pointer is checked.
    QPointer<ReceivablesNotifier> self(this);
    _loading = true;
    do {
        _again = false;
        try {
            auto read = _repository.creditLedger();
            CreditLedger ledger = co_await std::move(read);
            if (!self) co_return;
            // A cash sale changes the invoices but no credit: the screens
            // that follow the ledger are not rebuilt for it.
            const bool same = state().isData() && state().value()->invoices == ledger.invoices;
            // A result overtaken by a newer request is dropped, since the loop reads again. After
            // an error the state is not data, so even an equal ledger is published and clears the
            // error.
            if (!_again && !same) publish(AsyncValue<CreditLedger>::data(std::move(ledger)));
        } catch (const std::exception& error) {
            if (!self) co_return;
            const QString message = exceptionMessage(error);
            LogSink::log(QStringLiteral("No se pudieron cargar las cuentas por cobrar"), message);
            // The last ledger is copied, because the pointer leads into the state that publish
            // replaces.
            const CreditLedger* last = state().value();
            publish(AsyncValue<CreditLedger>::error(
                message, last ? std::optional<CreditLedger>(*last) : std::optional<CreditLedger>()));
        }
    } while (_again);
    _loading = false;
}

QCoro::Task<std::vector<CreditPaymentEntry>> ReceivablesNotifier::paymentsOf(qint64 customerId) {
    return _repository.paymentsOf(customerId);
}

StoredDebtPayment ReceivablesNotifier::recordPayment(const DebtPayment& payment) {
    return _repository.recordPayment(payment);
}
