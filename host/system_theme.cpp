#include "system_theme.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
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
    // Editors replace the file, so the folder is watched as well.
    const QString path = settingsPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(folder) && !_watcher.directories().contains(folder)) _watcher.addPath(folder);
    if (QFileInfo::exists(path) && !_watcher.files().contains(path)) _watcher.addPath(path);
}

std::optional<bool> GtkThemeSource::appsUseLightTheme() const {
    const QString path = settingsPath();
    if (!QFileInfo::exists(path)) return std::nullopt;
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(QStringLiteral("Settings/gtk-application-prefer-dark-theme"));
    if (!value.isValid()) return std::nullopt;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("1") || text == QLatin1String("true")) return false;
    if (text == QLatin1String("0") || text == QLatin1String("false")) return true;
    return std::nullopt;  // not a value we understand: leave the title bar alone
}
