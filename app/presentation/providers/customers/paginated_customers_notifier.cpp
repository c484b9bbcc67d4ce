/*
 * Gathers the customers page by page into `_loaded` and publishes the whole list so far after each
 * page. Requests made through `scheduleLoadMore` are merged into one queued call of `loadMore`,
 * which does the reading. `_offset` counts the rows received and moves only after a successful
 * read, so a failed page can be asked for again.
 */
#include "presentation/providers/customers/paginated_customers_notifier.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/customers/customer_repository.h"

#include <QMetaObject>

PaginatedCustomersNotifier::PaginatedCustomersNotifier(CustomerRepository& repository)
    : StateNotifier(AsyncValue<List>::loading()), _repository(repository) {
    scheduleLoadMore();
}

void PaginatedCustomersNotifier::scheduleLoadMore() {
    if (_scheduled) return;
    _scheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the read, so that a listener of its result can schedule another page.
            _scheduled = false;
            loadMore();
        },
        Qt::QueuedConnection);
}

void PaginatedCustomersNotifier::loadMore() {
    if (_loading || !_hasMore) return;
    _loading = true;
    try {
        const std::vector<CustomerModel> page = _repository.getClientsPaginated(_offset);
        // A short page is the last one: 120 customers come as 50, 50 and 20. With exactly 100, a
        // third, empty page ends the list.
        if (qsizetype(page.size()) < kPageSize) _hasMore = false;
        if (!page.empty()) {
            _offset += qint64(page.size());
            _loaded.insert(_loaded.end(), page.begin(), page.end());
            // Cleared before publishing, or a listener asking for the next page from the
            // notification would be turned away.
            _loading = false;
            publish(AsyncValue<List>::data(_loaded));
            return;
        }
        _loading = false;
        // An empty page after earlier ones ends the list and changes nothing shown.
        if (_loaded.empty()) publish(AsyncValue<List>::data({}));
    } catch (const std::exception& error) {
        _loading = false;
        publish(AsyncValue<List>::error(exceptionMessage(error)));
    } catch (...) {
        _loading = false;
        publish(AsyncValue<List>::error(QStringLiteral("Error desconocido al leer los clientes.")));
    }
}

void PaginatedCustomersNotifier::refresh() {
    _offset = 0;
    _hasMore = true;
    _loaded.clear();
    publish(AsyncValue<List>::loading());
    // If a request is already queued, that one serves as the first page, since the offset is back
    // at 0.
    scheduleLoadMore();
}
