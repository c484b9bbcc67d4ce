#include "host_window.h"

#include "ble_scanner/qt_ble_scanner.h"
#include "native_plugins.h"
#include "platform/app_entry.h"
#include "system_appearance_service.h"
#include "title_bar.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

HostWindow::HostWindow(QStringList arguments, QWidget* parent) : QWidget(parent), _arguments(std::move(arguments)) {
    setAttribute(Qt::WA_QuitOnClose, true);
    connect(_theme.get(), &SystemThemeSource::changed, this, [this] { applyTitleBarTheme(this, *_theme); });
}

HostWindow::~HostWindow() {
    // The application's widgets go before the services they may hold.
    delete _content;
}

QString HostWindow::applicationLibraryPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/libapp.so"));
}

bool HostWindow::create(const QString& title, const QPoint& origin, const QSize& size) {
    setWindowTitle(title);
    setGeometry(QRect(origin, size));  // Qt scales logical pixels by the screen's DPI
    applyTitleBarTheme(this, *_theme);
    QWidget* content = _startApplication();
    if (!content) return false;
    _attachContent(content);
    _showAfterFirstFrame();
    return true;
}

QWidget* HostWindow::_startApplication() {
    // An absolute path: the working directory never supplies the library.
    _appLibrary.setFileName(applicationLibraryPath());
    if (!_appLibrary.load()) {
        qWarning("pelmaro: %s", qPrintable(_appLibrary.errorString()));
        return nullptr;
    }
    auto entry = reinterpret_cast<AppEntry>(_appLibrary.resolve(kAppEntrySymbol));
    if (!entry) return nullptr;

    _registry = std::make_unique<platform::PluginRegistry>(this);
    registerNativePlugins(*_registry);
    _registry->provide<platform::SystemAppearance>(std::make_shared<SystemAppearanceService>(_theme));
    provideBleScanner(*_registry);

    AppLaunch launch{_arguments, _registry.get(), this};
    return entry(&launch);
}

void HostWindow::_attachContent(QWidget* content) {
    _content = content;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content);
    content->setFocus();
}

void HostWindow::_showAfterFirstFrame() {
    // Let the application's queued start-up work run, draw its first frame
    // off screen, and only then show the window, so no empty frame is seen.
    QTimer::singleShot(0, this, [this] {
        if (_content) (void)_content->grab();
        show();
    });
}

bool HostWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && _content) _content->setFocus();
    return QWidget::event(event);
}

#include "moc_host_window.cpp"
