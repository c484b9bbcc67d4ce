/*
 * Turns repeated reads into signals that fire only when the data changed. start() queues a first
 * read on the event loop, then reads on each listener callback, or on a periodic timer when no
 * listener was obtained. runPoll() lets one read run at a time and reports its outcome, while
 * poll() in the two subclasses fetches, compares with the stored snapshot and emits. A read can
 * outlive the watch, so QPointer guards follow the awaits.
 */
#include "infrastructure/services/cloud/cloud_doc_watch.h"

#include "core/app_error.h"

#include <QPointer>
#include <QTimer>
#include <exception>

namespace {
bool sameDocuments(const std::vector<platform::CloudDocument>& a, const std::vector<platform::CloudDocument>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].data != b[i].data) return false;
    return true;
}
}  // namespace

CloudPollingWatch::CloudPollingWatch(Timers& timers, std::chrono::milliseconds interval, Listen listen)
    : _timers(timers), _interval(interval), _listen(std::move(listen)) {}

CloudPollingWatch::~CloudPollingWatch() {
    _timer.cancel();
    _listener.reset();
}

void CloudPollingWatch::start() {
    // After the constructor, so that the caller can connect to the first snapshot.
    QTimer::singleShot(0, this, [this] { runPoll(); });
    if (_listen) {
        QPointer<CloudPollingWatch> self(this);
        _listener = _listen([self] {
            if (self) self->runPoll();
        });
    }
    if (!_listener) _timer = _timers.periodic(_interval, [this] { runPoll(); });
}

QCoro::Task<void> CloudPollingWatch::runPoll() {
    // A trigger during a read only sets _again, so ten changes within one slow read cause a single
    // further read after it.
    if (_inFlight) {
        _again = true;
        co_return;
    }
    _inFlight = true;
    QPointer<CloudPollingWatch> self(this);
    do {
        _again = false;
        try {
            co_await poll();
            if (self) emit self->succeeded();
        } catch (const std::exception& error) {
            if (self) emit self->failed(exceptionMessage(error));
        }
    } while (self && _again);
    if (self) self->_inFlight = false;
}

CloudDocWatch::CloudDocWatch(Fetch fetch, Timers& timers, std::chrono::milliseconds interval, Listen listen)
    : CloudPollingWatch(timers, interval, std::move(listen)), _fetch(std::move(fetch)) {
    start();
}

QCoro::Task<bool> CloudDocWatch::poll() {
    QPointer<CloudDocWatch> self(this);
    auto data = co_await _fetch();
    if (!self) co_return false;
    // _hasLast tells the first read from a repeat: a document absent from the start equals the
    // empty _last, yet its absence must be emitted once.
    if (_hasLast && data == _last) co_return false;
    _hasLast = true;
    _last = std::move(data);
    emit snapshot(_last);
    co_return true;
}

CloudQueryWatch::CloudQueryWatch(Fetch fetch, Timers& timers, std::chrono::milliseconds interval, Listen listen)
    : CloudPollingWatch(timers, interval, std::move(listen)), _fetch(std::move(fetch)) {
    start();
}

QCoro::Task<bool> CloudQueryWatch::poll() {
    QPointer<CloudQueryWatch> self(this);
    auto found = co_await _fetch();
    if (!self) co_return false;
    if (_hasLast && sameDocuments(found, _last)) co_return false;
    _hasLast = true;
    _last = std::move(found);
    emit documents(_last);
    co_return true;
}

#include "moc_cloud_doc_watch.cpp"
