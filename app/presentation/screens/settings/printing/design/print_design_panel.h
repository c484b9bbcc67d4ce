#pragma once
// The common ground of the print design editor's four option panels: the
// live record they were given, the editor's change routine and the store of
// the design. A change always runs in the same order: the changed copy goes
// to the editor first (so the preview follows at once), then to the store.

#include "domain/models/print_design_record.h"

#include <QWidget>
#include <functional>

class PrintDesignStore;

// Makes a record the editor's live record.
using DesignChange = std::function<void(const PrintDesignRecord&)>;

class PrintDesignPanel : public QWidget {
public:
    PrintDesignPanel(const PrintDesignRecord& record, DesignChange onChange, PrintDesignStore& store,
                     QWidget* parent = nullptr);

    // A new live record: a change made anywhere in the editor, or the stored
    // design arriving.
    void setRecord(const PrintDesignRecord& record);
    const PrintDesignRecord& record() const { return _record; }
    bool isBilling() const { return std::holds_alternative<BillingPreviewModel>(_record); }

protected:
    // Shows `record()` again; called after every new record.
    virtual void _refresh() = 0;
    // Hands the changed copy to the editor, then stores it.
    void _commit(const PrintDesignRecord& changed);

    const BillingPreviewModel& _billing() const { return std::get<BillingPreviewModel>(_record); }
    const ClosingPreviewModel& _closing() const { return std::get<ClosingPreviewModel>(_record); }

private:
    PrintDesignRecord _record;
    DesignChange _onChange;
    PrintDesignStore& _store;
};
