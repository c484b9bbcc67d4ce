#pragma once
// The frame-performance log: one row a minute with the frames drawn, their
// average, 95th percentile and longest time, build and raster averages,
// slow-frame counts and memory, plus a line for every frame over 200 ms.
// Written to "perf_log.txt", moved to "perf_log.old.txt" above 3 MiB.

#include "core/clock.h"
#include "core/timers.h"
#include "infrastructure/services/perf/frame_timing.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class PerfLogRecorder {
public:
    using RouteFunction = std::function<std::optional<QString>()>;

    inline static const QString kFileName = QStringLiteral("perf_log.txt");
    inline static const QString kOldFileName = QStringLiteral("perf_log.old.txt");
    static constexpr qint64 kRotateAboveBytes = 3'145'728;

    struct Setup {
        // The application-support folder; empty (or throwing) when unknown.
        std::function<QString()> folder;
        Clock& clock;
        Timers& timers;
        FrameTimingSource& frames;
        std::function<qint64()> residentBytes;
        QString osName;
        QString osVersion;
        int processors = 1;
    };

    explicit PerfLogRecorder(Setup setup);

    // Once per run; later calls change nothing. A failure while setting up
    // leaves the log silent for the run.
    void start(RouteFunction route, std::optional<QString> appVersion = std::nullopt);
    // The log file; before `start`, where it would be; none without a folder.
    std::optional<QString> file() const;

    void onTimings(const QList<FrameTiming>& frames);
    void writeMinute();

private:
    void _flush();
    void _rotateIfNeeded();
    QString _currentRoute();
    QString _stamp() const;
    QString _folder() const;

    Setup _setup;
    bool _started = false;
    RouteFunction _route;
    QString _lastRoute;
    QString _file;
    QStringList _pending;
    std::vector<qint64> _totalsUs;
    qint64 _buildSumUs = 0;
    qint64 _rasterSumUs = 0;
    int _slow = 0;
    int _verySlow = 0;
    int _freezes = 0;
    TimerHandle _minuteTimer;
};
