#include "presentation/providers/catalogue/kardex_report_notifier.h"

#include "infrastructure/domain/repositories/catalogue/stock_movements_repository.h"

KardexReportNotifier::KardexReportNotifier(StockMovementsRepository& repository,
                                           const StateNotifier<KardexFilters>& filters)
    : StateNotifier(AsyncValue<std::vector<StockMovementModel>>::loading()),
      _repository(repository),
      _filters(filters) {
    connect(&_filters, &NotifierBase::changed, this, &KardexReportNotifier::_watch);
    _watch();
}

void KardexReportNotifier::_watch() {
    const KardexFilters& f = _filters.state();
    _query.reset();
    try {
        _query = _repository.watchMovements(f.from, f.to, f.productIds, f.type);
    } catch (const std::exception& error) {
        publish(AsyncValue<std::vector<StockMovementModel>>::error(QString::fromUtf8(error.what())));
        return;
    }
    connect(_query.get(), &WatchedQueryBase::changed, this, &KardexReportNotifier::_publishResult);
    _publishResult();
}

void KardexReportNotifier::_publishResult() {
    if (!_query) return;
    if (const std::exception_ptr failure = _query->error()) {
        QString message = QStringLiteral("Error desconocido al leer el kardex.");
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            message = QString::fromUtf8(error.what());
        } catch (...) {}
        const auto* last = state().value();
        publish(
            AsyncValue<std::vector<StockMovementModel>>::error(message, last ? std::optional(*last) : std::nullopt));
        return;
    }
    if (_query->value()) publish(AsyncValue<std::vector<StockMovementModel>>::data(*_query->value()));
}
