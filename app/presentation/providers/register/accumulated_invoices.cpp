#include "presentation/providers/register/accumulated_invoices.h"

#include "core/app_error.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/daos/accumulated_invoices_dao.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"

using InvoiceList = std::vector<AccumulatedInvoice>;

AccumulatedInvoicesNotifier::AccumulatedInvoicesNotifier(AccumulatedInvoicesDao& dao, qint64 closureId)
    : StateNotifier(AsyncValue<InvoiceList>::loading()), _dao(dao), _closureId(closureId) {
    reload();
}

void AccumulatedInvoicesNotifier::reload() {
    try {
        publish(AsyncValue<InvoiceList>::data(_dao.getByClosureNewestFirst(_closureId)));
    } catch (const std::exception& error) {
        const InvoiceList* last = state().value();
        publish(AsyncValue<InvoiceList>::error(exceptionMessage(error), last ? std::optional(*last) : std::nullopt));
    }
}

std::shared_ptr<AccumulatedInvoicesNotifier> AccumulatedInvoicesFamily::watch(qint64 closureId) {
    if (auto held = _lists[closureId].lock()) return held;
    auto list = std::make_shared<AccumulatedInvoicesNotifier>(_dao, closureId);
    _lists[closureId] = list;
    return list;
}

void AccumulatedInvoicesFamily::invalidate(qint64 closureId) {
    const auto found = _lists.find(closureId);
    if (found == _lists.end()) return;
    if (auto held = found->second.lock())
        held->reload();
    else
        _lists.erase(found);
}

std::optional<QString> cleanedDescription(const std::optional<QString>& description) {
    if (!description) return std::nullopt;
    const QString trimmed = description->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

AccumulatedInvoice addAccumulatedInvoice(AppContext& context, qint64 closureId,
                                         const std::optional<QString>& description, double amount) {
    const std::optional<UserModel> user = context.read(authProvider).state().user;
    const AccumulatedInvoice stored =
        context.read(accumulatedInvoicesDaoProvider)
            .insert(closureId, amount, cleanedDescription(description), user ? std::optional(user->id) : std::nullopt,
                    context.read(clockProvider).now());
    context.read(accumulatedInvoicesProvider).invalidate(closureId);
    return stored;
}

void updateAccumulatedInvoice(AppContext& context, const std::optional<QString>& description,
                              const AccumulatedInvoice& invoice, double amount) {
    context.read(accumulatedInvoicesDaoProvider).update(invoice.id, amount, cleanedDescription(description));
    context.read(accumulatedInvoicesProvider).invalidate(invoice.closureId);
}

void deleteAccumulatedInvoice(AppContext& context, const AccumulatedInvoice& invoice) {
    context.read(accumulatedInvoicesDaoProvider).remove(invoice.id);
    context.read(accumulatedInvoicesProvider).invalidate(invoice.closureId);
}
