/*
 * Holds the panel's copy of the live record and sends edits out. _commit leaves `_record` alone;
 * the new value comes in through setRecord.
 */
#include "presentation/screens/settings/printing/design/print_design_panel.h"

#include "presentation/providers/settings/print_design_store.h"

PrintDesignPanel::PrintDesignPanel(const PrintDesignRecord& record, DesignChange onChange, PrintDesignStore& store,
                                   QWidget* parent)
    : QWidget(parent), _record(record), _onChange(std::move(onChange)), _store(store) {}

void PrintDesignPanel::setRecord(const PrintDesignRecord& record) {
    // An equal record stops here and spares the widgets a refresh.
    if (record == _record) return;
    _record = record;
    _refresh();
}

void PrintDesignPanel::_commit(const PrintDesignRecord& changed) {
    // Taken before the callback, so the save reads no member afterwards.
    PrintDesignStore& store = _store;
    if (_onChange) _onChange(changed);
    // The store outlives the panel, which may close before the save ends.
    QCoro::Task<Result<void>> stored = store.save(changed);
    (void)stored;
}
