/*
 * Turns the results of a watched query into loading, error or data states for the tour.
 */
#include "presentation/providers/onboarding/tour_progress_notifier.h"

#include "infrastructure/domain/repositories/onboarding/tour_progress_repository.h"

TourProgressNotifier::TourProgressNotifier(TourProgressRepository& repository)
    : StateNotifier(AsyncValue<TourProgress>::loading()), _query(repository.watchProgress()) {
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _publishResult(); });
    // The connection reports later changes only, so a result already held is taken here.
    _publishResult();
}

void TourProgressNotifier::_publishResult() {
    // An error wins over a value; with neither, the state stays as it was.
    if (_query->error())
        publish(AsyncValue<TourProgress>::error(
            _query->errorMessage(QStringLiteral("No se pudo leer el avance del tutorial."))));
    else if (_query->value())
        publish(AsyncValue<TourProgress>::data(*_query->value()));
}
