#pragma once
// The customers by name, read 50 at a time, for the dialogs that pick one.
// A page is asked for after the current task, never twice at once: however
// often `refresh` and `loadMore` are asked before it runs, one read follows.
//
//   auto& pages = context.read(paginatedCustomersProvider);
//   pages.refresh();                       // from the first page again
//   if (pages.hasMore()) pages.loadMore(); // the next page

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/customer_model.h"

#include <vector>

class CustomerRepository;

class PaginatedCustomersNotifier final : public StateNotifier<AsyncValue<std::vector<CustomerModel>>> {
public:
    using List = std::vector<CustomerModel>;
    static constexpr int kPageSize = 50;

    // Publishes loading and asks for the first page.
    explicit PaginatedCustomersNotifier(CustomerRepository& repository);

    // Reads the next page now, unless one is being read or none is left.
    // A failure is published as the error; offset, list and hasMore stay.
    void loadMore();
    // Empties the list and asks for the first page again.
    void refresh();
    // Asks for the next page after the current task (once, however often asked).
    void scheduleLoadMore();

    bool hasMore() const { return _hasMore; }
    bool isLoading() const { return _loading || _scheduled; }
    qint64 offset() const { return _offset; }

private:
    CustomerRepository& _repository;
    List _loaded;
    qint64 _offset = 0;
    bool _hasMore = true;
    bool _loading = false;
    bool _scheduled = false;
};
