/*
 * Ties the tour's read to the connection's change bus. The lambda refers to the connection and not
 * to this repository, so it is the database that must outlive the query.
 */
#include "infrastructure/domain/repositories/onboarding/tour_progress_repository.h"

#include "infrastructure/database/app_database.h"

std::unique_ptr<WatchedQuery<TourProgress>> TourProgressRepository::watchProgress() {
    SqliteConnection& connection = _database.connection();
    return std::make_unique<WatchedQuery<TourProgress>>(connection.bus(), TourProgressReader::tables(),
                                                        [&connection] { return TourProgressReader::read(connection); });
}
