#pragma once
// Tells watchers which tables a committed write touched: once per commit,
// never for a write that was rolled back.

#include <QObject>
#include <QSet>
#include <QString>

using TableSet = QSet<QString>;

class TableChangeBus : public QObject {
    Q_OBJECT
public:
    explicit TableChangeBus(QObject* parent = nullptr);

    void publish(const TableSet& tables);

signals:
    void tablesChanged(const TableSet& tables);
};
