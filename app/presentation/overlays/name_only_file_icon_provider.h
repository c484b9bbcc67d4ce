#pragma once
// Icons and type texts of the file dialogs, told from the name alone. Qt's
// own provider reads a file's first bytes to guess its type; opening and
// closing the database, its -wal or its -shm from this process drops
// SQLite's POSIX locks on them, and another program then takes the journal
// away while the till still writes into it.

#include <QFileIconProvider>

class NameOnlyFileIconProvider final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;
};
