/*
 * Collects frame timings between two ticks of a minute timer and turns them into log rows. start()
 * settles the file, writes the session header and only then hooks up the listener and the timer.
 * onTimings() adds to the counters, writeMinute() makes a row of them and resets them, and lines
 * wait in _pending until _flush() appends them. An empty _file means that nothing is being logged.
 */
#include "infrastructure/services/perf/perf_log_recorder.h"

#include "core/private_files.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <numeric>

using namespace std::chrono_literals;

namespace {
constexpr qint64 kSlowUs = 16'700;
constexpr qint64 kVerySlowUs = 50'000;
constexpr qint64 kFreezeUs = 200'000;
const QString kGap = QStringLiteral("  ");

QString _two(int value) { return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0')); }
QString ms(double microseconds, int decimals) { return QString::number(microseconds / 1000.0, 'f', decimals); }

// flush() hands Qt's buffer to the system and fsync() asks it to reach the disk, so lines reported
// as written should survive a crash. A short write counts as failure.
bool append(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, PrivateFiles::kFilePermissions)) return false;
    const QByteArray bytes = text.toUtf8();
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    return written && ::fsync(file.handle()) == 0;
}
}  // namespace

PerfLogRecorder::PerfLogRecorder(Setup setup) : _setup(std::move(setup)) {}

// A folder function that throws is treated like an unknown folder, so the error does not reach the
// callers.
QString PerfLogRecorder::_folder() const {
    try {
        return _setup.folder ? _setup.folder() : QString();
    } catch (...) {
        return {};
    }
}

std::optional<QString> PerfLogRecorder::file() const {
    // _file is also empty after a failed start, so the path given then may name a file that does
    // not exist.
    if (!_file.isEmpty()) return _file;
    const QString folder = _folder();
    if (folder.isEmpty()) return std::nullopt;
    return folder + u'/' + kFileName;
}

void PerfLogRecorder::start(RouteFunction route, std::optional<QString> appVersion) {
    if (_started) return;
    // Set before any step that can fail, so a failed setup is not tried again.
    _started = true;
    _route = std::move(route);

    const QString folder = _folder();
    if (folder.isEmpty() || !QDir(folder).exists()) return;
    _file = folder + u'/' + kFileName;
    // The permissions passed in append() only count when it creates the file; a log left by an
    // earlier run is handled here.
    PrivateFiles::restrict(_file);
    // An oversized log from an earlier run moves away first, so this session's header opens the
    // new file.
    _rotateIfNeeded();
    _pending << QStringLiteral("==== Sesión ") + _stamp() + QStringLiteral(" · Tolvano ") +
                    appVersion.value_or(QString()) + QStringLiteral(" · ") + _setup.osName + u' ' + _setup.osVersion +
                    QStringLiteral(" · ") + QString::number(_setup.processors) + QStringLiteral(" núcleos ====")
             << QStringLiteral(
                    "hora  pantalla  cuadros  prom_ms  p95_ms  max_ms  build_ms  raster_ms  tirones>16  tirones>50  "
                    "congel>200  memoria_MB");
    const QString header = _pending.join(u'\n') + u'\n';
    _pending.clear();
    if (!append(_file, header)) {
        // Nothing is collected in a run whose log cannot be written.
        _file.clear();
        return;
    }
    _rotateIfNeeded();

    _setup.frames.setListener([this](const QList<FrameTiming>& frames) { onTimings(frames); });
    _minuteTimer = _setup.timers.periodic(60s, [this] { writeMinute(); });
}

void PerfLogRecorder::onTimings(const QList<FrameTiming>& frames) {
    for (const FrameTiming& frame : frames) {
        const qint64 total = frame.total();
        _totalsUs.push_back(total);
        _buildSumUs += frame.build();
        _rasterSumUs += frame.raster();
        // The counts are nested: a frame of 250 ms raises all three, one of 60 ms the first two,
        // and one of exactly 16.7 ms none.
        if (total > kSlowUs) ++_slow;
        if (total > kVerySlowUs) ++_verySlow;
        if (total > kFreezeUs) {
            ++_freezes;
            // The line waits for the next minute's flush but carries the time at which it was
            // reported, and so stands above that minute's row.
            _pending << _stamp() + QStringLiteral("  ⚠️ CONGELAMIENTO ") + ms(total, 0) +
                            QStringLiteral(" ms en ") + _currentRoute() + QStringLiteral(" (build ") +
                            ms(frame.build(), 0) + QStringLiteral(" ms, raster ") + ms(frame.raster(), 0) +
                            QStringLiteral(" ms)");
        }
    }
}

void PerfLogRecorder::writeMinute() {
    const QString memory = QString::number(_setup.residentBytes() / 1048576.0, 'f', 0);
    QStringList row{_stamp(), _currentRoute()};
    // With no frames there is nothing to divide by and no sorted[p95] to read. Dashes fill the
    // five time columns, keeping the row in line with the header.
    if (_totalsUs.empty()) {
        row << QStringLiteral("0  -  -  -  -  -  0  0  0") << memory;
    } else {
        std::vector<qint64> sorted = _totalsUs;
        std::sort(sorted.begin(), sorted.end());
        const double frames = static_cast<double>(sorted.size());
        const double sum = static_cast<double>(std::accumulate(sorted.begin(), sorted.end(), qint64{0}));
        // Nearest rank on a zero-based index: 100 frames give 99 × 0.95 = 94.05, so index 94; a
        // single frame gives 0. The result never passes the last index.
        const auto p95 = static_cast<std::size_t>(std::lround((frames - 1) * 0.95));
        row << QString::number(sorted.size()) << ms(sum / frames, 1) << ms(sorted[p95], 1) << ms(sorted.back(), 1)
            << ms(_buildSumUs / frames, 1) << ms(_rasterSumUs / frames, 1) << QString::number(_slow)
            << QString::number(_verySlow) << QString::number(_freezes) << memory;
    }
    _pending << row.join(kGap);
    // Each row covers only the frames since the previous one.
    _totalsUs.clear();
    _buildSumUs = _rasterSumUs = 0;
    _slow = _verySlow = _freezes = 0;
    _flush();
}

void PerfLogRecorder::_flush() {
    if (_file.isEmpty() || _pending.isEmpty()) return;
    const QString text = _pending.join(u'\n') + u'\n';
    _pending.clear();
    // A failed append loses these lines; the next minute tries again.
    if (append(_file, text)) _rotateIfNeeded();
}

void PerfLogRecorder::_rotateIfNeeded() {
    if (_file.isEmpty()) return;
    QFile current(_file);
    // A file of exactly the limit stays; only a larger one is moved.
    if (!current.exists() || current.size() <= kRotateAboveBytes) return;
    const QString old = QFileInfo(_file).absolutePath() + u'/' + kOldFileName;
    // QFile's rename does not overwrite, so the earlier old log has to go first. If it cannot be
    // removed, the current log stays and keeps growing until a later try succeeds.
    if (QFile::exists(old) && !QFile::remove(old)) return;
    // _file keeps its path, so the next append creates a fresh log there.
    current.rename(old);
}

// When the route is empty, absent or its function throws, the last known one is used again; "?"
// stands until there has been one.
QString PerfLogRecorder::_currentRoute() {
    QString route;
    if (_route) {
        try {
            route = _route().value_or(QString());
        } catch (...) {}
    }
    if (!route.isEmpty()) _lastRoute = route;
    return _lastRoute.isEmpty() ? QStringLiteral("?") : _lastRoute;
}

QString PerfLogRecorder::_stamp() const {
    const QDateTime now = _setup.clock.now();
    const QDate date = now.date();
    const QTime time = now.time();
    return QString::number(date.year()) + u'-' + _two(date.month()) + u'-' + _two(date.day()) + u' ' +
           _two(time.hour()) + u':' + _two(time.minute()) + u':' + _two(time.second());
}
