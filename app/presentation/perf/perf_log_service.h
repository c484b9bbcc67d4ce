#pragma once
// The frame-performance log of the running application (one per run).

#include "infrastructure/services/perf/perf_log_recorder.h"

class PerfLogService {
public:
    PerfLogService() = delete;

    // Called once the user interface runs; `route` tells the current path.
    static void start(PerfLogRecorder::RouteFunction route, std::optional<QString> appVersion = std::nullopt);
    // The log file, for export; none when the support folder is unknown.
    static std::optional<QString> file();

private:
    static PerfLogRecorder& _recorder();
};
