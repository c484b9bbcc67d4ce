#pragma once
// The operating system's printer names for a printer section. Listing asks
// CUPS synchronously, so it runs on a worker thread; the section waits at most
// `kPrinterListLimit` and drops an answer that comes later.

#include "core/timers.h"

#include <qcoro/qcorotask.h>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

namespace platform {
class Printing;
}

inline constexpr std::chrono::milliseconds kPrinterListLimit{10000};

// None when the list did not come within `limit`.
QCoro::Task<std::optional<QStringList>> loadSystemPrinters(std::shared_ptr<platform::Printing> printing, Timers& timers,
                                                           std::chrono::milliseconds limit = kPrinterListLimit);
