#pragma once
// The four counts the onboarding tour decides by: products, open and closed
// fiscal closures, and invoices (voided ones too), read in one statement.

#include "core/state/table_change_bus.h"

#include <QtGlobal>

class SqliteConnection;

struct TourProgress {
    qint64 products = 0;
    qint64 openClosures = 0;
    qint64 invoices = 0;
    qint64 closedClosures = 0;

    bool operator==(const TourProgress&) const = default;
};

namespace TourProgressReader {

// The tables whose changes may change the counts.
TableSet tables();
TourProgress read(SqliteConnection& connection);

}  // namespace TourProgressReader
