/*
 * Forwards calls to a single recorder, which gets its folder, clock, timers, frame timings, memory
 * readings and system details here.
 */
#include "presentation/perf/perf_log_service.h"

#include "core/app_paths.h"
#include "infrastructure/services/perf/process_memory.h"
#include "presentation/perf/window_frame_timing_source.h"

#include <QSysInfo>
#include <QThread>

// Both statics are built on the first call. The frame source comes first because the recorder is
// given it, and is therefore destroyed after the recorder.
PerfLogRecorder& PerfLogService::_recorder() {
    static WindowFrameTimingSource frames;
    static PerfLogRecorder recorder({[] { return AppPaths::applicationSupport(); }, Clock::system(), Timers::system(),
                                     frames, [] { return ProcessMemory::residentBytes(); }, QSysInfo::kernelType(),
                                     QSysInfo::prettyProductName(), QThread::idealThreadCount()});
    return recorder;
}

void PerfLogService::start(PerfLogRecorder::RouteFunction route, std::optional<QString> appVersion) {
    _recorder().start(std::move(route), std::move(appVersion));
}

std::optional<QString> PerfLogService::file() { return _recorder().file(); }
