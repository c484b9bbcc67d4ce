#pragma once
// A query that runs again whenever one of its tables changes and publishes
// its new result. Results are delivered on the thread that owns the query.

#include "core/state/table_change_bus.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>

class WatchedQueryBase : public QObject {
    Q_OBJECT
public:
    WatchedQueryBase(TableChangeBus& bus, TableSet tables, QObject* parent = nullptr);

    const TableSet& tables() const { return _tables; }
    // The error of the last run, if it failed (the last good result stays).
    std::exception_ptr error() const { return _error; }
    // That failure's message; `fallback` for one that carries none.
    QString errorMessage(const QString& fallback) const;
    // Runs the query now, outside the bus.
    void refresh();

signals:
    // A new result (or error) has been published.
    void changed();

protected:
    virtual void run() = 0;

private:
    void onTablesChanged(const TableSet& tables);

    TableSet _tables;
    std::exception_ptr _error;
};

template <class T>
class WatchedQuery : public WatchedQueryBase {
public:
    WatchedQuery(TableChangeBus& bus, TableSet tables, std::function<T()> query, QObject* parent = nullptr)
        : WatchedQueryBase(bus, std::move(tables), parent), _query(std::move(query)) {
        refresh();
    }

    // The last result; empty only when the first run failed.
    const std::optional<T>& value() const { return _value; }

protected:
    void run() override { _value = _query(); }

private:
    std::function<T()> _query;
    std::optional<T> _value;
};
