/*
 * Reads the lines of one invoice into a state and derives from it a second list where each line
 * also carries its product's name. The second notifier listens to the first and rebuilds on its
 * changes, so a reload of the lines reaches the named list as well. Each family makes a notifier
 * on the first request for an id and hands out the same one afterwards; the named family takes its
 * source from the plain one.
 */
#include "presentation/providers/sales/invoice_item_notifiers.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/catalogue/product_repository.h"
#include "infrastructure/domain/repositories/sales/invoice_item_repository.h"

InvoiceItemNotifier::InvoiceItemNotifier(InvoiceItemRepository& repository, qint64 invoiceId)
    : _repository(repository), _invoiceId(invoiceId) {
    loadItems();
}

void InvoiceItemNotifier::loadItems() {
    // The lines held so far stay in the state during the read and after a failure; only a
    // successful read replaces them.
    publish({state().items, true, std::nullopt});
    try {
        publish({_repository.getItemsByInvoice(_invoiceId), false, std::nullopt});
    } catch (const std::exception& error) {
        publish({state().items, false, exceptionMessage(error)});
    }
}

InvoiceItemWithProductNotifier::InvoiceItemWithProductNotifier(InvoiceItemNotifier& items, ProductRepository& products)
    : StateNotifier(AsyncValue<std::vector<InvoiceItemWithProduct>>::loading()), _items(items), _products(products) {
    connect(&items, &NotifierBase::changed, this, [this] { _build(); });
    // The source loads in its own constructor, before this connection exists, so its present state
    // has to be taken by a direct call.
    _build();
}

void InvoiceItemWithProductNotifier::_build() {
    using Lines = std::vector<InvoiceItemWithProduct>;
    const InvoiceItemState& items = _items.state();
    if (items.isLoading) return publish(AsyncValue<Lines>::data({}));
    if (items.error) return publish(AsyncValue<Lines>::error(*items.error));
    try {
        Lines lines;
        for (const InvoiceItemModel& item : items.items) {
            const std::optional<ProductModel> product = _products.getProductById(item.productId);
            lines.push_back({item.id, item.invoiceId, item.productId, item.quantity, item.price, item.total,
                             product ? product->name : QStringLiteral("Desconocido")});
        }
        publish(AsyncValue<Lines>::data(std::move(lines)));
    } catch (const std::exception& error) {
        publish(AsyncValue<Lines>::error(exceptionMessage(error)));
    }
}

InvoiceItemNotifier& InvoiceItemFamily::of(qint64 invoiceId) {
    // The map owns each notifier through a pointer, so a returned reference stays good while
    // further invoices are added.
    auto& member = _members[invoiceId];
    if (!member) member = std::make_unique<InvoiceItemNotifier>(_repository, invoiceId);
    return *member;
}

InvoiceItemWithProductNotifier& InvoiceItemWithProductFamily::of(qint64 invoiceId) {
    auto& member = _members[invoiceId];
    if (!member) member = std::make_unique<InvoiceItemWithProductNotifier>(_items.of(invoiceId), _products);
    return *member;
}
