#pragma once
// The counts the onboarding tour decides by, read again after every change
// to one of their tables; the tour holds it only while it shows.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "core/state/watched_query.h"
#include "infrastructure/domain/repositories/onboarding/tour_progress_reader.h"

#include <QtGlobal>
#include <memory>

class TourProgressRepository;

class TourProgressNotifier final : public StateNotifier<AsyncValue<TourProgress>> {
public:
    // Reads at once.
    explicit TourProgressNotifier(TourProgressRepository& repository);

private:
    void _publishResult();
    std::unique_ptr<WatchedQuery<TourProgress>> _query;
};
