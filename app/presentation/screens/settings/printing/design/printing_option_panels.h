#pragma once
// The tick lists of the print design editor: the second panel ("Detalle de
// ticket" for invoices, "Resumen principal" for cash reports) and the third
// ("Totales y valores"). Each row switches one show flag of the record; the
// invoice's IVA row is shown disabled and unticked, and its flag keeps its
// stored value. Both kinds build from a table of rows.
//
//   auto* panel = new PrintingDetailPanel(live, [this](const PrintDesignRecord& r) { updateModel(r); }, store);

#include "presentation/screens/settings/printing/design/print_design_panel.h"

#include <optional>
#include <vector>

class DesignOptionTile;

// One line of a tick list: an option bound to a flag, a divider or a group label.
struct DesignOptionRow {
    enum class Kind { option, divider, group };
    Kind kind = Kind::option;
    QString text{};
    QString secondLine{};
    // The record's flag (the same name in the record types); empty: a row
    // bound to no flag, always unticked and disabled.
    const char* flag = nullptr;
    // The check box's name for a row bound to no flag.
    const char* unboundName = nullptr;
};

class PrintingOptionPanel : public PrintDesignPanel {
public:
    PrintingOptionPanel(const std::vector<DesignOptionRow>& rows, const char* name, const PrintDesignRecord& record,
                        DesignChange onChange, PrintDesignStore& store, QWidget* parent = nullptr);

    // The record's value of a flag named in the tables; false for none.
    static bool flagOf(const PrintDesignRecord& record, const QString& flag);
    // The record with that flag set; the record unchanged for an unknown flag.
    static PrintDesignRecord withFlag(const PrintDesignRecord& record, const QString& flag, bool on);

protected:
    void _refresh() override;

private:
    std::vector<std::pair<QString, DesignOptionTile*>> _tiles;
};

class PrintingDetailPanel : public PrintingOptionPanel {
public:
    PrintingDetailPanel(const PrintDesignRecord& record, DesignChange onChange, PrintDesignStore& store,
                        QWidget* parent = nullptr);
    static std::vector<DesignOptionRow> rowsFor(bool billing);
};

class PrintingTotalPanel : public PrintingOptionPanel {
public:
    PrintingTotalPanel(const PrintDesignRecord& record, DesignChange onChange, PrintDesignStore& store,
                       QWidget* parent = nullptr);
    static std::vector<DesignOptionRow> rowsFor(bool billing);
};
