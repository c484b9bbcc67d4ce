#pragma once
// The start-up steps behind the splash screen, apart from its drawing: wait
// for the settings, publish the client id, report the version, look for an
// update, warm up printing, enlarge the window, maybe show the update and go
// to "/inicio". The help link appears when this takes more than 6 s.

#include "core/timers.h"
#include "infrastructure/services/support/app_version_info.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct SplashSteps {
    // Each wait returns once its settings are no longer loading.
    std::function<QCoro::Task<std::optional<QString>>()> waitGeneralSettingsClientId;
    std::function<QCoro::Task<void>()> waitClosingSettings;
    std::function<QCoro::Task<void>()> waitBillingSettings;
    // The installation's own id, made once, for general settings that hold none.
    std::function<QString()> installationClientId;
    std::function<void(const QString& clientId)> publishClientId;
    std::function<QCoro::Task<void>(QString clientId)> reportVersion;
    std::function<QCoro::Task<std::optional<AvailableUpdate>>()> findUpdate;
    std::function<QCoro::Task<void>()> warmUpPrinter;
    std::function<QCoro::Task<void>()> expandWindow;
    std::function<QCoro::Task<void>(std::optional<AvailableUpdate>)> showUpdate;
    std::function<void(const QString& path)> go;
};

class SplashSequence : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kHelpAfter{6000};
    static constexpr std::chrono::milliseconds kUpdateWait{5000};

    SplashSequence(SplashSteps steps, Timers& timers, QObject* parent = nullptr);
    ~SplashSequence() override;

    // Starts the help timer and the sequence side by side.
    void start();
    // From now on nothing is drawn or navigated (the screen went away).
    void stop();

    QString statusText() const { return _status; }
    double progress() const { return _progress; }
    bool helpShown() const { return _helpShown; }
    bool finished() const { return _finished; }

    static QString stepText(int step);

signals:
    void changed();

private:
    QCoro::Task<void> run();
    void updateProgress(int step, double value);
    void go(const QString& path);

    std::shared_ptr<const SplashSteps> _steps;
    Timers& _timers;
    TimerHandle _helpTimer;
    QString _status = QStringLiteral("Iniciando...");
    double _progress = 0.0;
    bool _helpShown = false;
    bool _finished = false;
    // Shared with the running coroutine, which may outlive this object.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
