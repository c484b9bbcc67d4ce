#pragma once
#include <QFileSystemWatcher>
#include <QObject>
#include <optional>

// Where the desktop keeps its light-or-dark choice for applications.
class SystemThemeSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // True for light applications, false for dark, nothing when unknown.
    virtual std::optional<bool> appsUseLightTheme() const = 0;
signals:
    void changed();
};

// The light-or-dark choice in the text of a GTK settings file: true for
// light, false for dark, nothing when absent or not understood.
std::optional<bool> gtkPrefersLight(const QByteArray& settingsFile);

// The GTK settings file of the user ($XDG_CONFIG_HOME/gtk-3.0/settings.ini,
// key gtk-application-prefer-dark-theme), watched for changes.
class GtkThemeSource final : public SystemThemeSource {
    Q_OBJECT
public:
    explicit GtkThemeSource(QObject* parent = nullptr);
    std::optional<bool> appsUseLightTheme() const override;
    static QString settingsPath();

private:
    void _watch();
    QFileSystemWatcher _watcher;
};
