#include "presentation/providers/onboarding/tour_progress_notifier.h"

#include "infrastructure/database/app_database.h"

TourProgressNotifier::TourProgressNotifier(AppDatabase& database) : StateNotifier(AsyncValue<TourProgress>::loading()) {
    SqliteConnection& connection = database.connection();
    _query = std::make_unique<WatchedQuery<TourProgress>>(
        connection.bus(), TourProgressReader::tables(), [&connection] { return TourProgressReader::read(connection); });
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _publishResult(); });
    _publishResult();
}

void TourProgressNotifier::_publishResult() {
    if (_query->error())
        publish(AsyncValue<TourProgress>::error(
            _query->errorMessage(QStringLiteral("No se pudo leer el avance del tutorial."))));
    else if (_query->value())
        publish(AsyncValue<TourProgress>::data(*_query->value()));
}
