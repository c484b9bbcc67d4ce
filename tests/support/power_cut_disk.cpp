/*
 * Records what each watched folder would hold if power failed at a given step. While the object
 * lives it replaces the saved-file steps: each override does the real work through the base class,
 * and most take a cut before or after it. `_unsyncedNames` ties them together: `rename` and
 * `remove` enter the old content of a name, `cutNow` puts it back in the copy, and `syncFolder`
 * drops the entry once the name is to last.
 */
#include "support/power_cut_disk.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// `QFile::copy` doesn't overwrite, so the target must be new or emptied: `cutNow` uses a fresh
// number and `restore` deletes the folder first.
void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

PowerCutDisk::PowerCutDisk(const QStringList& folders) : _before(SavedFile::useSteps(this)) {
    for (const QString& folder : folders) _folders << QDir(folder).absolutePath();
}

PowerCutDisk::~PowerCutDisk() { SavedFile::useSteps(_before); }

void PowerCutDisk::cutNow(const QString& when) {
    const QString copy = _copies.filePath(QString::number(_cuts.size()));
    for (int i = 0; i < _folders.size(); ++i) {
        const QString folder = _folders[i];
        const QString into = copy + u'/' + QString::number(i);
        copyTree(folder, into);
        // Names not made durable go back to what the disk held before them.
        for (const auto& [path, held] : _unsyncedNames) {
            // The slash keeps a folder "/a/data" from claiming names under "/a/data2".
            if (!path.startsWith(folder + u'/')) continue;
            const QString there = into + path.mid(folder.size());
            QFile::remove(there);
            // Nothing held means the name didn't exist, so it stays removed; an existing empty
            // file is written back empty.
            if (held) {
                QFile file(there);
                if (file.open(QIODevice::WriteOnly)) file.write(*held);
            }
        }
    }
    _cuts.push_back({when, copy});
}

void PowerCutDisk::restore(const Cut& cut) const {
    for (int i = 0; i < _folders.size(); ++i) {
        QDir(_folders[i]).removeRecursively();
        copyTree(cut.copy + u'/' + QString::number(i), _folders[i]);
    }
}

// Must run before the disk changes, while the old content can still be read.
void PowerCutDisk::remember(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The first content stays until the folder is synced: if a file goes from A to B to C without
    // a sync, a cut gives back A.
    if (_unsyncedNames.count(absolute)) return;
    _unsyncedNames[absolute] = QFileInfo::exists(absolute) ? std::optional(contentOf(absolute)) : std::nullopt;
}

bool PowerCutDisk::syncData(QFile& file, const QString& target) {
    cutNow(QStringLiteral("antes de sincronizar los datos de ") + QFileInfo(target).fileName());
    const bool synced = SavedFile::Steps::syncData(file, target);
    cutNow(QStringLiteral("tras sincronizar los datos de ") + QFileInfo(target).fileName());
    return synced;
}

bool PowerCutDisk::rename(const QString& from, const QString& to) {
    remember(to);
    const bool renamed = SavedFile::Steps::rename(from, to);
    cutNow(QStringLiteral("tras renombrar ") + QFileInfo(to).fileName());
    return renamed;
}

bool PowerCutDisk::syncFolder(const QString& folder) {
    const QString absolute = QDir(folder).absolutePath();
    // Names directly in this folder are settled; those in its subfolders wait for their own sync.
    for (auto it = _unsyncedNames.begin(); it != _unsyncedNames.end();)
        it = QFileInfo(it->first).absolutePath() == absolute ? _unsyncedNames.erase(it) : std::next(it);
    const bool synced = SavedFile::Steps::syncFolder(folder);
    cutNow(QStringLiteral("tras sincronizar la carpeta ") + QFileInfo(absolute).fileName());
    return synced;
}

// Takes no cut itself; later cuts bring the file back until its folder is synced.
bool PowerCutDisk::remove(const QString& path) {
    remember(path);
    return SavedFile::Steps::remove(path);
}
