#pragma once
// The stored design of one document family, as the print design editor sees
// it: the published state of its settings notifier, and a store that runs the
// saves one after another in the order they were asked for. Every save gets
// a generation number; a state published while a newer save is still waiting
// or running is older than what the editor shows, and `record()` then answers
// the newest record handed to `save` instead, so that typing never goes back.
//
//   PrintDesignStore& store = context.read(billingDesignStoreProvider);
//   QCoro::Task<Result<void>> stored = store.save(changed);   // in order after earlier saves

#include "core/async_mutex.h"
#include "core/result.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/print_design_record.h"

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>

class PrintDesignStore final : public NotifierBase {
public:
    // Stores one record and completes once the source has published it (or
    // its error).
    template <class Model>
    using SaveFunction = std::function<QCoro::Task<Result<void>>(Model)>;

    // `source` publishes the stored design; it must outlive the store.
    template <class Model>
    PrintDesignStore(StateNotifier<AsyncValue<Model>>& source, std::type_identity_t<SaveFunction<Model>> save)
        : _read([&source] { return widened(source.state()); }),
          _save([save = std::move(save)](PrintDesignRecord record) -> QCoro::Task<Result<void>> {
              return saveAs<Model>(save, std::move(record));
          }) {
        connect(&source, &NotifierBase::changed, this, &PrintDesignStore::_onPublished);
    }

    // The source's state as it is now.
    AsyncValue<PrintDesignRecord> state() const { return _read(); }
    // The record to show: the newest one handed to `save` while it is not
    // published yet, else the published one (or the last good one beside an
    // error); none while loading without any.
    std::optional<PrintDesignRecord> record() const;

    // Stores `record` once every earlier save has completed.
    QCoro::Task<Result<void>> save(PrintDesignRecord record);

    // Whether the state published last already includes the newest save.
    bool isCurrent() const { return _published >= _issued; }
    // Saves asked for and not completed yet.
    int pending() const { return int(_issued - _completed); }

private:
    template <class Model>
    static AsyncValue<PrintDesignRecord> widened(const AsyncValue<Model>& state) {
        if (state.isLoading()) return AsyncValue<PrintDesignRecord>::loading();
        if (state.isData()) return AsyncValue<PrintDesignRecord>::data(*state.value());
        return AsyncValue<PrintDesignRecord>::error(
            state.error(), state.value() ? std::optional<PrintDesignRecord>(*state.value()) : std::nullopt);
    }
    template <class Model>
    static QCoro::Task<Result<void>> saveAs(const SaveFunction<Model>& save, PrintDesignRecord record);

    void _onPublished();

    std::function<AsyncValue<PrintDesignRecord>()> _read;
    std::function<QCoro::Task<Result<void>>(PrintDesignRecord)> _save;
    AsyncMutex _turn;
    std::uint64_t _issued = 0;     // the newest generation handed out
    std::uint64_t _running = 0;    // the generation being stored, 0 between saves
    std::uint64_t _completed = 0;  // the newest generation whose save completed
    std::uint64_t _published = 0;  // the generation the last published state carries
    std::optional<PrintDesignRecord> _latest;
};

QCoro::Task<Result<void>> refusedDesign();

template <class Model>
QCoro::Task<Result<void>> PrintDesignStore::saveAs(const SaveFunction<Model>& save, PrintDesignRecord record) {
    if (!std::holds_alternative<Model>(record)) return refusedDesign();
    return save(std::get<Model>(std::move(record)));
}
