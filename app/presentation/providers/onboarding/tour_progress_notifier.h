#pragma once
// The four counts the onboarding tour decides by: products, open and closed
// fiscal closures, and invoices (voided ones too). One statement, run again
// after every change to one of its tables; the tour holds it only while it
// shows.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "infrastructure/database/sqlite/watched_query.h"

#include <QtGlobal>
#include <memory>

class AppDatabase;
class SqliteConnection;

struct TourProgress {
    qint64 products = 0;
    qint64 openClosures = 0;
    qint64 invoices = 0;
    qint64 closedClosures = 0;

    bool operator==(const TourProgress&) const = default;
};

class TourProgressNotifier final : public StateNotifier<AsyncValue<TourProgress>> {
public:
    // Reads at once.
    explicit TourProgressNotifier(AppDatabase& database);

    // The counts now.
    static TourProgress read(SqliteConnection& connection);

private:
    void _publishResult();
    std::unique_ptr<WatchedQuery<TourProgress>> _query;
};
