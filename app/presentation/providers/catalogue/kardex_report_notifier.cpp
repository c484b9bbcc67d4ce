/*
 * Publishes the stock movements that match the current filters, one growing window of rows at a
 * time. A filter change, a commit to a followed table or a request for more rows ends in `_start`,
 * which numbers the read and launches the coroutine. When the read ends, its number decides
 * whether the result still counts, and a commit noted meanwhile starts one more read. `_running`
 * and `_due` hold that state between the calls.
 */
#include "presentation/providers/catalogue/kardex_report_notifier.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/catalogue/stock_movements_repository.h"

#include <QPointer>
#include <QTimer>

namespace {

const TableSet& followedTables() {
    static const TableSet tables{QStringLiteral("stock_movements"), QStringLiteral("products"),
                                 QStringLiteral("users")};
    return tables;
}

}  // namespace

KardexReportNotifier::KardexReportNotifier(StockMovementsRepository& repository,
                                           std::shared_ptr<StateNotifier<KardexFilters>> filters)
    : StateNotifier(AsyncValue<std::vector<StockMovementModel>>::loading()),
      _repository(repository),
      _filters(std::move(filters)) {
    connect(_filters.get(), &NotifierBase::changed, this, &KardexReportNotifier::_filtersChanged);
    connect(&_repository.changes(), &TableChangeBus::tablesChanged, this, &KardexReportNotifier::_tablesChanged);
    _filtersChanged();
}

void KardexReportNotifier::_filtersChanged() {
    // The list of the old filters is no answer for the new ones.
    publish(AsyncValue<std::vector<StockMovementModel>>::loading());
    // The read started below comes after the commits that were waiting, so it covers them too.
    _due = false;
    _limit = kPage;
    _hasMore = false;
    _start();
}

void KardexReportNotifier::loadMore() {
    if (!_hasMore || _running) return;
    // The limit is the total from the newest row, not an offset: after 200 rows the next read
    // takes up to 400 and replaces the list.
    _limit += kPage;
    _start();
}

std::vector<StockMovementModel> KardexReportNotifier::allRows() const {
    return _repository.readAllMovements(_filters->state());
}

void KardexReportNotifier::_tablesChanged(const TableSet& tables) {
    if (!tables.intersects(followedTables())) return;
    if (_running) {
        // The running read may have missed this commit, so it is only noted here and `_read`
        // starts again at its end.
        _due = true;
        return;
    }
    if (_due) return;
    // Commits of the same turn of the event loop (a sale's lines) read once.
    _due = true;
    QTimer::singleShot(0, this, [this] {
        // A filter change since the shot was set has cleared `_due` and read already. If
        // `loadMore` got in first, `_due` stays set and the end of that read takes care of it.
        if (!_due || _running) return;
        _due = false;
        _start();
    });
}

void KardexReportNotifier::_start() {
    const quint64 ticket = ++_ticket;
    ++_started;
    _running = true;
    _read(ticket, _filters->state());
}

QCoro::Task<void> KardexReportNotifier::_read(quint64 ticket, KardexFilters filters) {
    // The notifier can be destroyed while the read is awaited, so no member may be touched after
    // the wait until this pointer has been tested.
    QPointer<KardexReportNotifier> self(this);
    std::optional<std::vector<StockMovementModel>> lines;
    QString failure;
    try {
        // One row past the page tells whether more follow.
        QCoro::Task<std::vector<StockMovementModel>> reading =
            _repository.readMovements(std::move(filters), _limit + 1);
        lines.emplace(co_await std::move(reading));
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("Error desconocido al leer el kardex.");
    }
    // An overtaken read leaves without clearing `_running`, which by now belongs to the newer
    // read.
    if (!self || ticket != _ticket) co_return;
    _running = false;
    if (lines) {
        // With a limit of 200 the read asks for 201 rows: 201 back means more exist and the extra
        // one is cut off, 200 or fewer means the end.
        _hasMore = int(lines->size()) > _limit;
        if (_hasMore) lines->erase(lines->begin() + _limit, lines->end());
        publish(AsyncValue<std::vector<StockMovementModel>>::data(std::move(*lines)));
    } else {
        const auto* last = state().value();
        publish(
            AsyncValue<std::vector<StockMovementModel>>::error(failure, last ? std::optional(*last) : std::nullopt));
    }
    if (_due) {
        _due = false;
        _start();
    }
}
