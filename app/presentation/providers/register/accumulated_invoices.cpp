/*
 * Keeps one invoice list per closure while someone holds it, and offers the add, update and delete
 * functions that refresh it. The family stores weak references, so watchers of the same closure
 * share a list and an unheld one disappears. Writes go to the repository before invalidate,
 * because the reload reads the stored rows.
 */
#include "presentation/providers/register/accumulated_invoices.h"

#include "core/app_error.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/register/register_providers.h"

using InvoiceList = std::vector<AccumulatedInvoiceModel>;

AccumulatedInvoicesNotifier::AccumulatedInvoicesNotifier(AccumulatedInvoicesRepository& repository, qint64 closureId)
    : StateNotifier(AsyncValue<InvoiceList>::loading()), _repository(repository), _closureId(closureId) {
    reload();
}

void AccumulatedInvoicesNotifier::reload() {
    try {
        publish(AsyncValue<InvoiceList>::data(_repository.getByClosureNewestFirst(_closureId)));
    } catch (const std::exception& error) {
        // A failed reload keeps a copy of the last list, if there was one, beside the error.
        const InvoiceList* last = state().value();
        publish(AsyncValue<InvoiceList>::error(exceptionMessage(error), last ? std::optional(*last) : std::nullopt));
    }
}

std::shared_ptr<AccumulatedInvoicesNotifier> AccumulatedInvoicesFamily::watch(qint64 closureId) {
    // An unknown closure gets an empty entry here, whose lock yields null and leads to a new list
    // below.
    if (auto held = _lists[closureId].lock()) return held;
    auto list = std::make_shared<AccumulatedInvoicesNotifier>(_repository, closureId);
    // Only a weak reference is stored, so the caller must keep the returned pointer for the list
    // to live.
    _lists[closureId] = list;
    return list;
}

void AccumulatedInvoicesFamily::invalidate(qint64 closureId) {
    const auto found = _lists.find(closureId);
    // A closure nobody has watched needs no reload; its first watch reads the rows afresh.
    if (found == _lists.end()) return;
    // A live list is reloaded in place, so its holders keep their pointer; an expired entry is
    // removed.
    if (auto held = found->second.lock())
        held->reload();
    else
        _lists.erase(found);
}

// "  pan " becomes "pan", while "   " becomes no description at all, so blank text is not stored.
std::optional<QString> cleanedDescription(const std::optional<QString>& description) {
    if (!description) return std::nullopt;
    const QString trimmed = description->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

AccumulatedInvoiceModel addAccumulatedInvoice(AppContext& context, qint64 closureId,
                                              const std::optional<QString>& description, double amount) {
    // With no user signed in, the invoice is stored without a user id.
    const std::optional<UserModel> user = context.read(authProvider).state().user;
    const AccumulatedInvoiceModel stored =
        context.read(accumulatedInvoicesRepositoryProvider)
            .add(closureId, amount, cleanedDescription(description), user ? std::optional(user->id) : std::nullopt,
                 context.read(clockProvider).now());
    context.read(accumulatedInvoicesProvider).invalidate(closureId);
    return stored;
}

void updateAccumulatedInvoice(AppContext& context, const std::optional<QString>& description,
                              const AccumulatedInvoiceModel& invoice, double amount) {
    context.read(accumulatedInvoicesRepositoryProvider).update(invoice.id, amount, cleanedDescription(description));
    // The closure comes from the invoice passed in, so that must be the one whose list shows it.
    context.read(accumulatedInvoicesProvider).invalidate(invoice.closureId);
}

void deleteAccumulatedInvoice(AppContext& context, const AccumulatedInvoiceModel& invoice) {
    context.read(accumulatedInvoicesRepositoryProvider).remove(invoice.id);
    context.read(accumulatedInvoicesProvider).invalidate(invoice.closureId);
}
