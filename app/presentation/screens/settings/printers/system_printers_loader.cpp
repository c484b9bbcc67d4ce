/*
 * Runs the blocking printer listing on a thread-pool thread and waits for it without blocking the
 * caller's thread, up to a time limit.
 */
#include "presentation/screens/settings/printers/system_printers_loader.h"

#include "core/first_of.h"
#include "infrastructure/services/printing/available_printers.h"
#include "platform/printing.h"

#include <qcoro/qcorofuture.h>
#include <QtConcurrent>

namespace {

QCoro::Task<QStringList> listOnWorker(std::shared_ptr<platform::Printing> printing) {
    // The worker holds the service, so a late answer finds it alive.
    QFuture<QStringList> listing = QtConcurrent::run([printing] { return getAvailablePrinters(printing.get()); });
    co_return co_await listing;
}

}  // namespace

QCoro::Task<std::optional<QStringList>> loadSystemPrinters(std::shared_ptr<platform::Printing> printing, Timers& timers,
                                                           std::chrono::milliseconds limit) {
    // A QCoro task starts when it is called, so the listing is already under way when the limited
    // wait begins.
    PendingValue<QStringList> pending(listOnWorker(std::move(printing)));
    co_return co_await pending.within(timers, limit);
}
