// A stand-in for the application library: writes what the host gave it, one
// line per fact, to $PELMARO_PROBE_OUT, and reports what happens to the window
// and to the desktop's light-or-dark choice.
//   PELMARO_PROBE_HIDE=1   hide the window right after it is first shown
//   PELMARO_PROBE_CLOSE=1  close the window right after it is first shown

#include "platform/app_entry.h"
#include "platform/plugin_registry.h"
#include "platform/system_appearance.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QUrl>

namespace {
void record(const QByteArray& line) {
    QFile out(qEnvironmentVariable("PELMARO_PROBE_OUT"));
    if (!out.open(QIODevice::Append)) return;
    out.write(line + '\n');
}

class WindowWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            record("shown");
            if (_first) {
                _first = false;
                if (qEnvironmentVariableIsSet("PELMARO_PROBE_HIDE"))
                    QTimer::singleShot(0, window, [window] {
                        window->hide();
                        record("hidden");
                    });
                if (qEnvironmentVariableIsSet("PELMARO_PROBE_CLOSE"))
                    QTimer::singleShot(0, window, [window] { window->close(); });
            }
        }
        return false;
    }

private:
    bool _first = true;
};
}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* pelmaroAppMain(AppLaunch* launch) {
    record("entry");
    for (const QString& argument : launch->arguments) record("arg " + QUrl::toPercentEncoding(argument));
    for (const std::string& name : launch->registry->registrationOrder()) record("plugin " + QByteArray(name.c_str()));
    if (auto appearance = launch->registry->get<platform::SystemAppearance>()) {
        record(appearance->isDark() ? "appearance dark" : "appearance light");
        static platform::Subscription changes;
        changes = appearance->subscribe(
            [appearance] { record(appearance->isDark() ? "appearance changed dark" : "appearance changed light"); });
    }
    const QWidget* window = launch->hostWindow;
    record("window " + window->windowTitle().toUtf8() + ' ' + QByteArray::number(window->geometry().x()) + ' ' +
           QByteArray::number(window->geometry().y()) + ' ' + QByteArray::number(window->width()) + ' ' +
           QByteArray::number(window->height()) + (window->isVisible() ? " visible" : " hidden"));
    launch->hostWindow->installEventFilter(new WindowWatcher(launch->hostWindow));
    return new QLabel(QStringLiteral("probe"));
}
