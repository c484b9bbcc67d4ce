/*
 * Folds settings, user, route, popups, counts and button presses into one face value. Most inputs
 * change a field and call rebuild(), which runs build() and signals only when the face differs.
 * While the user performs a step, a periodic tick measures the target and feeds the result back
 * through the same path. Work that would navigate or start a celebration from inside build() is
 * put off with afterFrame(), so a build is not re-entered. Callbacks hold a weak reference to the
 * alive token and do nothing once it has gone.
 */
#include "presentation/screens/onboarding/tour_layer_state.h"

#include "presentation/overlays/popup_route_tracker.h"
#include "presentation/screens/onboarding/tour_content.h"
#include "presentation/screens/onboarding/tour_spots.h"
#include "presentation/widgets/tour/tour_target.h"

#include <algorithm>

using namespace std::chrono_literals;

TourLayerState::TourLayerState(Setup setup, QObject* parent) : QObject(parent), _setup(std::move(setup)) {
    // Defaults stand in for these four, so later code calls them unchecked. The other hooks may
    // stay empty and are tested before use.
    if (!_setup.timers) _setup.timers = &Timers::system();
    if (!_setup.clock) _setup.clock = &Clock::system();
    if (!_setup.rectOf) _setup.rectOf = &TourTargets::rectOf;
    if (!_setup.isDone) _setup.isDone = &TourTargets::isDone;
    readPath();
    if (_setup.popups) {
        _popupOpen = _setup.popups->openCount() > 0;
        connect(_setup.popups, &PopupRouteTracker::changed, this, &TourLayerState::popupsChanged);
    }
}

TourLayerState::~TourLayerState() {
    // Dropping the token stops afterFrame() work, for which no timer handle is kept.
    _alive.reset();
    _popupTimer.cancel();
    _guideTimer.cancel();
    _celebrateTimer.cancel();
}

void TourLayerState::setSettings(std::optional<GeneralSettingsModel> settings) {
    _settings = std::move(settings);
    rebuild();
}

void TourLayerState::setActingUser(std::optional<QString> username) {
    if (username == _user) return;
    _user = std::move(username);
    rebuild();
}

void TourLayerState::afterFrame(std::function<void()> work) {
    std::weak_ptr<bool> alive = _alive;
    _setup.timers->singleShot(0ms, [alive, work = std::move(work)] {
        if (alive.lock()) work();
    });
}

std::optional<QRect> TourLayerState::rectOf(const QString& id) const { return _setup.rectOf(id); }
bool TourLayerState::isDone(const QString& id) const { return _setup.isDone(id); }

void TourLayerState::rebuild() {
    ++_builds;
    TourFace next = build();
    // Callers may rebuild freely: an equal face costs a build but sends no signal.
    if (next == _face) return;
    _face = std::move(next);
    emit faceChanged();
}

// The tour is only for the administrator account's exact name, on a set-up
// installation that has not finished or skipped it, past the start-up screen.
bool TourLayerState::active() const {
    // The path starts as the start-up screen, so the tour stays down until another path has been
    // read. A missing user compares unequal to the name.
    return _settings && _settings->isFirstSetupCompleted && _settings->onboardingTourStatus == 0 &&
           _user == QLatin1String("admin") && _path != QLatin1String("/splash");
}

TourStep TourLayerState::currentStep() const {
    // The larger of the stored step and the one reached in this run wins, so settings that lag
    // behind next() cannot pull the tour back. The clamp keeps a stored value past the end at
    // done. Needs settings, which active() has checked.
    const qint64 position =
        std::clamp<qint64>(std::max<qint64>(_settings->onboardingTourStep, _maxStepReached), 0, qint64(TourStep::done));
    return TourStep(position);
}

TourFace TourLayerState::build() {
    // Going inactive stops the watching and the ticks, but the steps reached and the baselines
    // stay for a return.
    if (!active()) {
        _progress.reset();
        _guideTimer.cancel();
        return {};
    }
    if (!_progress && _setup.watchProgress) {
        _progress = _setup.watchProgress();
        if (_progress) connect(_progress.get(), &NotifierBase::changed, this, &TourLayerState::rebuild);
    }

    const TourStep step = currentStep();
    const TourStepContent content = tourContentFor(step, _settings->enableShifts);
    const TourProgress* progress = _progress ? _progress->state().value() : nullptr;
    const bool done = progress && isStepDone(step, *progress);
    // A step finished inside a dialog waits: the celebration starts from the build that follows
    // the popup's closing.
    if (done && _celebrating != step && !_popupOpen) celebrateAndAdvance(step);

    TourFace face;
    face.step = step;
    // A celebration takes the modal even if the user is still marked as doing the step.
    if (!_doing || _celebrating == step) {
        if (_popupOpen) return {};
        face.kind = TourFace::Kind::modal;
        face.content = content;
        face.mode = _celebrating == step ? TourModalMode::celebrating
                    : _confirmSkip       ? TourModalMode::confirmSkip
                                         : TourModalMode::normal;
        return face;
    }

    _guidedStep = step;
    ensureGuideTimer();
    // The flag comes from the last tick, so the condition is tested again in case the route or a
    // popup has changed since.
    if (_showPaymentTip && shouldShowPaymentTip(step)) {
        face.kind = TourFace::Kind::modal;
        face.content = tourPaymentTipContent();
        face.mode = _confirmSkip ? TourModalMode::confirmSkip : TourModalMode::normal;
        face.paymentTip = true;
        return face;
    }
    face.kind = TourFace::Kind::guided;
    face.content = content;
    face.spot = currentSpot(step);
    if (!_popupOpen && !done) keepOnStepScreen(step, content);
    // The rectangle is used only if it was measured for this very target; after a change of spot
    // it stays empty until the next tick.
    if (face.spot && _spotId == face.spot->targetId) face.rect = _spotRect;
    face.showBar = !_popupOpen;
    return face;
}

// A step done by counting compares with the count first seen in this run, so
// that what was made before a restart does not count and a deletion never
// lowers the mark.
bool TourLayerState::isStepDone(TourStep step, const TourProgress& progress) {
    qint64 counter = 0;
    switch (step) {
        case TourStep::openCash:
            return progress.openClosures > 0;
        case TourStep::product:
            counter = progress.products;
            break;
        case TourStep::sale:
            counter = progress.invoices;
            break;
        case TourStep::closure:
            counter = progress.closedClosures;
            break;
        default:
            return false;
    }
    // try_emplace() keeps the first count. With 5 products first seen, 5 is not done and 6 is;
    // after a deletion down to 4, the step still needs 6. The baseline is taken on the first build
    // with counts for the step, even while its instructions are showing.
    const auto baseline = _baselines.try_emplace(step, counter).first;
    return counter > baseline->second;
}

std::optional<TourSpot> TourLayerState::currentSpot(TourStep step) {
    if (_popupOpen) return popupSpotFor(step);
    return tourScreenSpot(step, _path, isDone(QStringLiteral("checkout")));
}

// Returns the first listed spot whose target is on screen, not done and not timed out, so the
// list's order is the order of guidance.
std::optional<TourSpot> TourLayerState::popupSpotFor(TourStep step) {
    for (const TourSpot& spot : tourDialogSpots(step)) {
        if (!rectOf(spot.targetId) || isDone(spot.targetId)) continue;
        if (spot.maxShow) {
            const QDateTime now = _setup.clock->now();
            auto seen = _popupSpotSeenAt.find(spot.targetId);
            if (seen == _popupSpotSeenAt.end()) seen = _popupSpotSeenAt.insert(spot.targetId, now);
            // Time runs from the first sighting: with a limit of 3000 the spot shows at 2999 ms
            // and gives way at 3000. The sighting is kept, so reopening the dialog does not
            // restart it.
            if (seen->msecsTo(now) >= spot.maxShow->count()) continue;
        }
        return spot;
    }
    return std::nullopt;
}

bool TourLayerState::shouldShowPaymentTip(TourStep step) const {
    return step == TourStep::sale && !_paymentTipDismissed && !_popupOpen && _path == QLatin1String("/ventas") &&
           isDone(QStringLiteral("checkout"));
}

void TourLayerState::keepOnStepScreen(TourStep step, const TourStepContent& content) {
    const QStringList allowed = tourAllowedPaths(step);
    // An empty list means the step has no screen to be kept on.
    if (allowed.isEmpty() || allowed.contains(_path) || !content.route) return;
    const QDateTime now = _setup.clock->now();
    // At most one redirect per second, so a router that sends the user elsewhere is not fought on
    // each build.
    if (_lastRedirectAt && _lastRedirectAt->msecsTo(now) < kRedirectPause.count()) return;
    _lastRedirectAt = now;
    afterFrame([this, route = *content.route] {
        if (_setup.go) _setup.go(route);
    });
}

void TourLayerState::ensureGuideTimer() {
    if (_guideTimer.isActive()) return;
    std::weak_ptr<bool> alive = _alive;
    _guideTimer = _setup.timers->periodic(kGuideTick, [this, alive] {
        if (alive.lock()) guideTick();
    });
}

// Polls, since a target can move or appear without a signal here. The results are stored before
// rebuild() because build() compares its spot with them.
void TourLayerState::guideTick() {
    if (!_doing || !_guidedStep || !active()) {
        _guideTimer.cancel();
        return;
    }
    const auto spot = currentSpot(*_guidedStep);
    std::optional<QString> id;
    if (spot) id = spot->targetId;
    const std::optional<QRect> rect = id ? rectOf(*id) : std::nullopt;
    const bool tip = shouldShowPaymentTip(*_guidedStep);
    if (id == _spotId && rect == _spotRect && tip == _showPaymentTip) return;
    _spotId = id;
    _spotRect = rect;
    _showPaymentTip = tip;
    rebuild();
}

void TourLayerState::celebrateAndAdvance(TourStep step) {
    if (_celebrating == step) return;
    _celebrateTimer.cancel();
    afterFrame([this, step] {
        // Several builds may queue this before the first one runs; the test lets one celebration
        // through.
        if (_celebrating == step) return;
        _celebrating = step;
        _doing = false;
        _confirmSkip = false;
        rebuild();
        std::weak_ptr<bool> alive = _alive;
        _celebrateTimer = _setup.timers->singleShot(kCelebration, [this, alive, step] {
            if (alive.lock()) next(step);
        });
    });
}

void TourLayerState::next(TourStep step) {
    const TourStep following = TourStep(std::min(int(step) + 1, int(TourStep::done)));
    // Raised before the rebuild, so currentStep() gives the new step while the settings still hold
    // the old one.
    _maxStepReached = std::max(_maxStepReached, int(following));
    _celebrating.reset();
    _confirmSkip = false;
    _doing = false;
    rebuild();
    if (_setup.store) _setup.store(int(following), std::nullopt);
}

// The face is not changed here: the tour goes when settings with a status other than 0 arrive.
// Status 1 comes from the last step's button, 2 from skipping.
void TourLayerState::finish(qint64 status) {
    _celebrateTimer.cancel();
    if (_setup.store) _setup.store(int(TourStep::done), status);
}

void TourLayerState::startDoing(const std::optional<QString>& route) {
    if (route && _setup.go) {
        _setup.go(*route);
        readPath();  // the router moved at once: no second trip there from the build
    }
    _doing = true;
    rebuild();
}

void TourLayerState::pressPrimary() {
    // A press that arrives during a celebration or the skip question is ignored.
    if (_face.kind != TourFace::Kind::modal || _face.mode != TourModalMode::normal) return;
    if (_face.paymentTip) {
        // Kept in memory only, for the life of this object.
        _paymentTipDismissed = true;
        _showPaymentTip = false;
        rebuild();
        return;
    }
    switch (_face.step) {
        // These two steps have nothing to perform, so the button moves straight on.
        case TourStep::welcome:
        case TourStep::shifts:
            next(_face.step);
            break;
        case TourStep::done:
            finish(1);
            break;
        default:
            startDoing(_face.content.route);
            break;
    }
}

void TourLayerState::pressExit() {
    // The question is shown in the modal, which guiding would hide. From the payment tip, doing
    // stays on, so continuing returns to the tip; from guiding, it returns to the step's
    // instructions.
    if (_face.kind == TourFace::Kind::guided) _doing = false;
    _confirmSkip = true;
    rebuild();
}

void TourLayerState::pressContinue() {
    _confirmSkip = false;
    rebuild();
}

void TourLayerState::pressSkip() { finish(2); }

void TourLayerState::pressShowInstructions() {
    _doing = false;
    rebuild();
}

void TourLayerState::readPath() {
    if (!_setup.readPath) return;
    // An unreadable path leaves the last known one in place.
    if (auto path = _setup.readPath()) _path = *path;
}

void TourLayerState::routeChanged() {
    afterFrame([this] {
        const QString before = _path;
        readPath();
        if (_path != before) rebuild();
    });
}

void TourLayerState::popupsChanged() {
    afterFrame([this] {
        // Opening counts at once, closing after 600 ms without popups. A second dialog that opens
        // 200 ms after the first closes cancels the wait, so the modal does not flash up between
        // them.
        _popupTimer.cancel();
        const int count = _setup.popups ? _setup.popups->openCount() : 0;
        if (count >= 1 && !_popupOpen) {
            _popupOpen = true;
            rebuild();
        } else if (count == 0 && _popupOpen) {
            std::weak_ptr<bool> alive = _alive;
            _popupTimer = _setup.timers->singleShot(kPopupSettle, [this, alive] {
                // Counted again when the timer fires, as a popup may have opened whose change has
                // not been handled yet.
                if (!alive.lock() || (_setup.popups && _setup.popups->openCount() != 0)) return;
                _popupOpen = false;
                rebuild();
            });
        }
    });
}

#include "moc_tour_layer_state.cpp"
