/*
 * Reruns a query when the bus names one of its tables, keeps whatever the run throws as the error,
 * and emits `changed` after success and failure alike.
 */
#include "core/state/watched_query.h"
#include "core/app_error.h"

// The first run is left to the derived constructor, since `run` is still pure virtual here.
WatchedQueryBase::WatchedQueryBase(TableChangeBus& bus, TableSet tables, QObject* parent)
    : QObject(parent), _tables(std::move(tables)) {
    connect(&bus, &TableChangeBus::tablesChanged, this, &WatchedQueryBase::onTablesChanged);
}

void WatchedQueryBase::refresh() {
    try {
        run();
        _error = nullptr;
    } catch (...) {
        _error = std::current_exception();
    }
    emit changed();
}

QString WatchedQueryBase::errorMessage(const QString& fallback) const {
    if (!_error) return fallback;
    try {
        std::rethrow_exception(_error);
    } catch (const std::exception& error) {
        return exceptionMessage(error);
    } catch (...) {
        return fallback;
    }
}

void WatchedQueryBase::onTablesChanged(const TableSet& tables) {
    if (_tables.intersects(tables)) refresh();
}

#include "moc_watched_query.cpp"
