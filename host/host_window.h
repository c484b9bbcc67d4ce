#pragma once
#include "platform/plugin_registry.h"
#include "system_theme.h"

#include <QLibrary>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

// The program's one top-level window. It loads the application library from
// "data" beside the program, registers the plugins, puts the application's
// root widget into its client area and shows itself once that widget has drawn
// its first frame.
class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QStringList arguments, QWidget* parent = nullptr);
    ~HostWindow() override;

    // Title, origin and size in logical pixels. False when the application
    // cannot be started; the window then stays hidden.
    bool create(const QString& title, const QPoint& origin, const QSize& size);

    static QString applicationLibraryPath();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* _startApplication();
    void _attachContent(QWidget* content);
    void _showAfterFirstFrame();

    QStringList _arguments;
    QLibrary _appLibrary;
    std::unique_ptr<platform::PluginRegistry> _registry;
    QPointer<QWidget> _content;
    std::shared_ptr<GtkThemeSource> _theme = std::make_shared<GtkThemeSource>();
};
