#pragma once
// Live snapshots: the first read at once, then one after every change the
// store tells of, or, for a store that tells of none, one every interval on
// the injected timers. A snapshot is emitted only when it differs from the
// last one. Dropping the watch stops it.

#include "core/timers.h"
#include "platform/cloud_kit.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CloudPollingWatch : public QObject {
    Q_OBJECT
public:
    // Asks the store to tell of changes; none when it cannot.
    using Listen = std::function<std::unique_ptr<platform::CloudListener>(std::function<void()> changed)>;
    ~CloudPollingWatch() override;

signals:
    // A read failed; polling goes on.
    void failed(const QString& message);
    // A read went through, whether or not it emitted.
    void succeeded();

protected:
    CloudPollingWatch(Timers& timers, std::chrono::milliseconds interval, Listen listen);
    void start();
    virtual QCoro::Task<bool> poll() = 0;  // true when it emitted

private:
    QCoro::Task<void> runPoll();

    Timers& _timers;
    std::chrono::milliseconds _interval;
    Listen _listen;
    std::unique_ptr<platform::CloudListener> _listener;
    TimerHandle _timer;
    bool _inFlight = false;
    bool _again = false;  // a change came during a read
};

class CloudDocWatch final : public CloudPollingWatch {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::optional<platform::CloudMap>>()>;
    CloudDocWatch(Fetch fetch, Timers& timers, std::chrono::milliseconds interval, Listen listen = {});

    // The last snapshot; none before the first read or while the document is absent.
    const std::optional<platform::CloudMap>& last() const { return _last; }

signals:
    void snapshot(const std::optional<platform::CloudMap>& data);

protected:
    QCoro::Task<bool> poll() override;

private:
    Fetch _fetch;
    bool _hasLast = false;
    std::optional<platform::CloudMap> _last;
};

class CloudQueryWatch final : public CloudPollingWatch {
    Q_OBJECT
public:
    using Fetch = std::function<QCoro::Task<std::vector<platform::CloudDocument>>()>;
    CloudQueryWatch(Fetch fetch, Timers& timers, std::chrono::milliseconds interval, Listen listen = {});

    const std::vector<platform::CloudDocument>& last() const { return _last; }

signals:
    void documents(const std::vector<platform::CloudDocument>& documents);

protected:
    QCoro::Task<bool> poll() override;

private:
    Fetch _fetch;
    bool _hasLast = false;
    std::vector<platform::CloudDocument> _last;
};
