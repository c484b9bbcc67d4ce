#include "system_theme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

GtkThemeSource::GtkThemeSource(QObject* parent) : SystemThemeSource(parent) {
    connect(&_watcher, &QFileSystemWatcher::fileChanged, this, [this] {
        _watch();
        emit changed();
    });
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
        _watch();
        emit changed();
    });
    _watch();
}

QString GtkThemeSource::settingsPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("gtk-3.0/settings.ini"));
}

void GtkThemeSource::_watch() {
    // Editors replace the file, so the folder is watched as well; while the
    // folder is missing, its parent is, to see it come.
    const QString path = settingsPath();
    const QString folder = QFileInfo(path).absolutePath();
    const QString parent = QFileInfo(folder).absolutePath();
    const bool folderExists = QFileInfo::exists(folder);
    const bool parentWatched = _watcher.directories().contains(parent);
    if (!folderExists && !parentWatched && QFileInfo::exists(parent)) _watcher.addPath(parent);
    if (folderExists && parentWatched) _watcher.removePath(parent);
    if (folderExists && !_watcher.directories().contains(folder)) _watcher.addPath(folder);
    if (QFileInfo::exists(path) && !_watcher.files().contains(path)) _watcher.addPath(path);
}

std::optional<bool> GtkThemeSource::appsUseLightTheme() const {
    // Read afresh every time: QSettings keeps a parsed copy per path and reads
    // the file again only when its size or time changed, and a replacement of
    // "1" by "0" within one tick of the file system's clock changes neither.
    QFile file(settingsPath());
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return gtkPrefersLight(file.read(64 * 1024));
}

std::optional<bool> gtkPrefersLight(const QByteArray& settingsFile) {
    std::optional<QByteArray> stored;
    bool inSettings = false;
    for (const QByteArray& rawLine : settingsFile.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';')) continue;
        if (line.startsWith('[')) {
            inSettings = line == "[Settings]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSettings || equals < 0) continue;
        if (line.left(equals).trimmed() == "gtk-application-prefer-dark-theme") stored = line.mid(equals + 1).trimmed();
    }
    if (!stored) return std::nullopt;
    const QByteArray text = stored->toLower();
    if (text == "1" || text == "true") return false;
    if (text == "0" || text == "false") return true;
    return std::nullopt;  // not a value we understand: leave the title bar alone
}

#include "moc_system_theme.cpp"
