#pragma once
// A report result that follows its filters: loading while its query runs, then
// the rows or the query's error. A change of a followed filter runs the query
// again; a query overtaken by a newer one has its answer dropped, so only the
// newest filters are ever shown. Database changes are not followed.

#include "core/app_error.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

template <class T>
class ReportQueryNotifier final : public StateNotifier<AsyncValue<T>> {
public:
    using Query = std::function<QCoro::Task<T>()>;
    // Answers without a query when it can (an empty selection); none: ask.
    using Shortcut = std::function<std::optional<T>()>;

    explicit ReportQueryNotifier(Query query, Shortcut shortcut = {})
        : StateNotifier<AsyncValue<T>>(AsyncValue<T>::loading()),
          _query(std::move(query)),
          _shortcut(std::move(shortcut)) {}

    // Runs again after each change of `source`, while `when` (none: always)
    // says so. The source is held as long as this result is.
    void follow(std::shared_ptr<NotifierBase> source, std::function<bool()> when = {}) {
        QObject::connect(source.get(), &NotifierBase::changed, this, [this, when] {
            if (!when || when()) rerun();
        });
        _sources.push_back(std::move(source));
    }

    void rerun() {
        const quint64 ticket = ++_ticket;
        if (_shortcut) {
            if (std::optional<T> ready = _shortcut()) {
                this->publish(AsyncValue<T>::data(std::move(*ready)));
                return;
            }
        }
        this->publish(AsyncValue<T>::loading());
        _run(ticket);
    }

    // How many queries were started; for tests.
    quint64 queriesStarted() const { return _started; }

private:
    QCoro::Task<void> _run(quint64 ticket) {
        QPointer<ReportQueryNotifier> self(this);
        ++_started;
        std::optional<T> rows;
        QString failure;
        try {
            QCoro::Task<T> running = _query();
            rows.emplace(co_await std::move(running));
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
        } catch (...) {
            failure = QStringLiteral("error desconocido");
        }
        if (!self || ticket != _ticket) co_return;
        if (rows)
            this->publish(AsyncValue<T>::data(std::move(*rows)));
        else
            this->publish(AsyncValue<T>::error(failure));
    }

    Query _query;
    Shortcut _shortcut;
    std::vector<std::shared_ptr<NotifierBase>> _sources;
    quint64 _ticket = 0;
    quint64 _started = 0;
};
