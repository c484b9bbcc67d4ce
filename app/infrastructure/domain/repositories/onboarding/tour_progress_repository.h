#pragma once
// The onboarding tour's counts over the one database, watched: read at once
// and again after every commit that touches one of their tables.

#include "core/state/watched_query.h"
#include "infrastructure/domain/repositories/onboarding/tour_progress_reader.h"

#include <memory>

class AppDatabase;

class TourProgressRepository {
public:
    explicit TourProgressRepository(AppDatabase& database) : _database(database) {}

    std::unique_ptr<WatchedQuery<TourProgress>> watchProgress();

private:
    AppDatabase& _database;
};
