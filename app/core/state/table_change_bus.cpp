#include "core/state/table_change_bus.h"

TableChangeBus::TableChangeBus(QObject* parent) : QObject(parent) {
    // Worker connections publish from their own thread.
    qRegisterMetaType<TableSet>("TableSet");
}

void TableChangeBus::publish(const TableSet& tables) {
    if (!tables.isEmpty()) emit tablesChanged(tables);
}

#include "moc_table_change_bus.cpp"
