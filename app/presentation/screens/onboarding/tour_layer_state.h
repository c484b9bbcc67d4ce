#pragma once
// The onboarding tour's decisions, apart from what is drawn: whether it shows,
// the step, what the user sees (instructions, celebration, skip confirmation,
// payment tip, or guiding on the real screens with a spot), when a step is
// done by the database counts, where the user is sent back to, and how the
// tour ends. It learns of the router, the popups, the settings, the session
// and the counts through its setters and slots, and hands each new face to
// its listener; the layer draws it.

#include "core/clock.h"
#include "core/result.h"
#include "core/timers.h"
#include "domain/models/general_settings_model.h"
#include "presentation/providers/onboarding/tour_progress_notifier.h"
#include "presentation/screens/onboarding/tour_step.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class PopupRouteTracker;

// What the tour shows now.
struct TourFace {
    enum class Kind { none, modal, guided };
    Kind kind = Kind::none;
    TourStep step = TourStep::welcome;
    TourStepContent content = {};
    TourModalMode mode = TourModalMode::normal;  // modal
    bool paymentTip = {};                        // modal: the payment tip in place of the step
    std::optional<TourSpot> spot = {};           // guided
    std::optional<QRect> rect = {};              // guided: the spot's window rectangle
    bool showBar = {};                           // guided

    bool operator==(const TourFace&) const = default;
};

class TourLayerState final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPopupSettle{600};
    static constexpr std::chrono::milliseconds kCelebration{1800};
    static constexpr std::chrono::milliseconds kGuideTick{120};
    static constexpr std::chrono::milliseconds kRedirectPause{1000};

    struct Setup {
        Timers* timers = nullptr;
        const Clock* clock = nullptr;
        PopupRouteTracker* popups = nullptr;
        // The router's path without query; none when it cannot be read.
        std::function<std::optional<QString>()> readPath;
        // Replaces the router's location.
        std::function<void(const QString&)> go;
        // Starts watching the counts; called when the tour comes up, dropped when it goes.
        std::function<std::unique_ptr<TourProgressNotifier>()> watchProgress;
        // Stores the step reached, and the status when given.
        std::function<Result<void>(qint64 step, std::optional<qint64> status)> store;
        // The tour targets; the registry unless a test gives its own.
        std::function<std::optional<QRect>(const QString&)> rectOf;
        std::function<bool(const QString&)> isDone;
    };

    explicit TourLayerState(Setup setup, QObject* parent = nullptr);
    ~TourLayerState() override;

    // None while the settings are loading or failed.
    void setSettings(std::optional<GeneralSettingsModel> settings);
    // The acting user's name; none when nobody is logged in.
    void setActingUser(std::optional<QString> username);

    const TourFace& face() const { return _face; }
    // Builds so far; a guide tick with nothing changed adds none.
    int builds() const { return _builds; }
    bool watchingProgress() const { return bool(_progress); }

    // The face's buttons.
    void pressPrimary();           // the modal's main button
    void pressExit();              // "Salir del tutorial" (modal or guided)
    void pressContinue();          // "Seguir con el tutorial"
    void pressSkip();              // "Sí, saltar"
    void pressShowInstructions();  // the step bar

signals:
    void faceChanged();

public slots:
    void routeChanged();
    void popupsChanged();

private:
    void rebuild();
    TourFace build();
    bool active() const;
    TourStep currentStep() const;
    bool isStepDone(TourStep step, const TourProgress& progress);
    std::optional<TourSpot> currentSpot(TourStep step);
    std::optional<TourSpot> popupSpotFor(TourStep step);
    bool shouldShowPaymentTip(TourStep step) const;
    void keepOnStepScreen(TourStep step, const TourStepContent& content);
    void ensureGuideTimer();
    void guideTick();
    void celebrateAndAdvance(TourStep step);
    void next(TourStep step);
    void finish(qint64 status);
    void startDoing(const std::optional<QString>& route);
    void readPath();
    // Runs `work` after the current frame, while this state still stands.
    void afterFrame(std::function<void()> work);
    std::optional<QRect> rectOf(const QString& id) const;
    bool isDone(const QString& id) const;

    Setup _setup;
    std::optional<GeneralSettingsModel> _settings;
    std::optional<QString> _user;
    std::unique_ptr<TourProgressNotifier> _progress;
    TourFace _face;
    int _builds = 0;

    QString _path = QStringLiteral("/splash");
    bool _popupOpen = false;
    TimerHandle _popupTimer;
    bool _doing = false;
    bool _confirmSkip = false;
    std::optional<TourStep> _celebrating;
    TimerHandle _celebrateTimer;
    int _maxStepReached = 0;
    std::map<TourStep, qint64> _baselines;
    std::optional<TourStep> _guidedStep;
    std::optional<QString> _spotId;
    std::optional<QRect> _spotRect;
    TimerHandle _guideTimer;
    std::optional<QDateTime> _lastRedirectAt;
    QHash<QString, QDateTime> _popupSpotSeenAt;
    bool _paymentTipDismissed = false;
    bool _showPaymentTip = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
