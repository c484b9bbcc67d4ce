#pragma once
// The disk as a power cut leaves it, under the strict model: a file's data
// is there only once synced, and a new name (a rename, a removal) only once
// its folder is synced. Stands in for the saved-file steps and, around each
// of them, keeps a copy of the watched folders as the cut would leave them,
// so a test can start the program again on every one of those disks.

#include "core/files/saved_file.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <vector>

class PowerCutDisk final : public SavedFile::Steps {
public:
    // Watches `folders` (and everything under them); stands in for the steps
    // until dropped, and the copies go with it.
    explicit PowerCutDisk(const QStringList& folders);
    ~PowerCutDisk() override;

    struct Cut {
        QString when;  // "antes de sincronizar los datos de x.json", ...
        QString copy;  // the folders as the cut leaves them, one under the other
    };
    const std::vector<Cut>& cuts() const { return _cuts; }
    // A cut at this moment, between two writes (a sale acknowledged).
    void cutNow(const QString& when);
    // Puts the watched folders back as `cut` left them.
    void restore(const Cut& cut) const;

    bool syncData(QFile& file, const QString& target) override;
    bool rename(const QString& from, const QString& to) override;
    bool syncFolder(const QString& folder) override;
    bool remove(const QString& path) override;

private:
    // What each changed name held when its folder was last synced (none:
    // it did not exist).
    void remember(const QString& path);

    QStringList _folders;
    SavedFile::Steps* _before;
    QTemporaryDir _copies;
    std::map<QString, std::optional<QByteArray>> _unsyncedNames;
    std::vector<Cut> _cuts;
};
