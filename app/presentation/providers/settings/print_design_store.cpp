/*
 * Runs design saves one at a time and picks the record to show meanwhile. `save` numbers each
 * request, `_onPublished` notes which number the source's state belongs to, and `record` compares
 * the two through `isCurrent`.
 */
#include "presentation/providers/settings/print_design_store.h"

#include "core/app_error.h"

#include <exception>

// A coroutine, so that `saveAs` can return a refusal as the same task type as a real save.
QCoro::Task<Result<void>> refusedDesign() {
    co_return Result<void>::failure(QStringLiteral("El diseño no corresponde a este documento."));
}

std::optional<PrintDesignRecord> PrintDesignStore::record() const {
    if (!isCurrent() && _latest) return _latest;
    const AsyncValue<PrintDesignRecord> now = state();
    if (const PrintDesignRecord* value = now.value()) return *value;
    return _latest;
}

QCoro::Task<Result<void>> PrintDesignStore::save(PrintDesignRecord record) {
    // Number and record are set before the first suspension, so `record()` answers the new design
    // even while earlier saves run.
    const std::uint64_t generation = ++_issued;
    _latest = record;
    const AsyncMutex::Guard turn = co_await _turn.lock();
    _running = generation;
    std::optional<Result<void>> result;
    try {
        QCoro::Task<Result<void>> storing = _save(std::move(record));
        result = co_await std::move(storing);
    } catch (const std::exception& error) {
        result = Result<void>::failure(exceptionMessage(error));
    }
    // Reached after a failed save as well, so a failure does not stay counted in `pending()`.
    _running = 0;
    _completed = generation;
    // With a newer save waiting, `_latest` belongs to that one and must stay.
    if (isCurrent()) _latest.reset();
    co_return *result;
}

// With three saves issued and the second running, a publish sets `_published` to 2; 2 >= 3 fails,
// so `record()` keeps answering the third.
void PrintDesignStore::_onPublished() {
    // A state published between two saves comes from before the waiting one.
    _published = _running ? _running : _completed;
    emit changed();
}
