/*
 * Ties the onboarding tour's decisions to what is on screen. The constructor gives the tour state
 * its time sources, the popups and navigation callbacks, then feeds it the route, the settings and
 * the acting user as they change. The state answers with faceChanged, on which the overlay reads
 * the face and shows the modal, the guided layer or neither. Button presses go back to the state
 * through callbacks passed along with the face.
 */
#include "presentation/screens/onboarding/onboarding_tour_overlay.h"

#include "config/router/app_router.h"
#include "presentation/app_root.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/providers/onboarding/onboarding_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/onboarding/tour_guided_layer.h"
#include "presentation/screens/onboarding/tour_layer_state.h"
#include "presentation/screens/onboarding/tour_modal.h"

OnboardingTourOverlay::OnboardingTourOverlay(OnboardingScreenDeps deps, AppRoot& root)
    : QObject(&root), _deps(std::move(deps)), _root(root) {
    GeneralSettingsNotifier& general = _deps.generalSettings.get();
    AuthNotifier& auth = _deps.auth.get();
    TourProgressRepository& progress = _deps.tourProgress.get();
    AppRouter& router = root.router();

    TourLayerState::Setup setup;
    setup.timers = &_deps.timers.get();
    setup.clock = &_deps.clock.get();
    setup.popups = &root.popups();
    setup.readPath = [&router]() -> std::optional<QString> { return router.current().location.path; };
    setup.go = [&router](const QString& path) { router.go(path); };
    // Each call makes a new notifier over the same repository and hands its ownership to the
    // caller.
    setup.watchProgress = [&progress] { return std::make_unique<TourProgressNotifier>(progress); };
    // A failed store publishes the settings' error, and the tour hides meanwhile.
    setup.store = [&general](qint64 step, std::optional<qint64> status) {
        return general.updateOnboardingTour(step, status);
    };
    _state = new TourLayerState(std::move(setup), this);
    connect(_state, &TourLayerState::faceChanged, this, &OnboardingTourOverlay::render);
    connect(&router, &AppRouter::locationChanged, _state, &TourLayerState::routeChanged);

    auto followSettings = [this, &general] {
        // Settings that are loading or failed count as absent, so the state never works from a
        // stale step.
        const auto& state = general.state();
        _state->setSettings(state.isData() ? std::optional(*state.value()) : std::nullopt);
    };
    auto followUser = [this, &auth] {
        const auto& user = auth.state().user;
        _state->setActingUser(user ? std::optional(user->username) : std::nullopt);
    };
    connect(&general, &NotifierBase::changed, this, followSettings);
    connect(&auth, &NotifierBase::changed, this, followUser);
    // The signals report only later changes, so the present values are pushed by hand. The user
    // goes in first, so the state already knows who is acting when the step arrives.
    followUser();
    followSettings();
}

// As a child, the state would otherwise be deleted only in ~QObject, after this class's members
// are gone. The modal lives under the root's overlay widget, not under this object, so it has to
// be dropped here.
OnboardingTourOverlay::~OnboardingTourOverlay() {
    // The state's timers must not reach a half-gone overlay.
    delete _state;
    dropModal();
    dropGuided();
}

// Faces are dropped from inside their own buttons' clicks: hidden at once,
// deleted later.
void OnboardingTourOverlay::dropModal() {
    if (!_modal) return;
    _modal->hide();
    _modal->deleteLater();
    // The modal still exists until the event loop deletes it, so the QPointer would not be null
    // yet, and a render in between would reuse a dying modal.
    _modal = nullptr;
}

void OnboardingTourOverlay::dropGuided() {
    if (!_guided) return;
    _guided->deleteLater();
    _guided = nullptr;
}

// A face of the same kind keeps its widget and only gets new input; a change from modal to guided
// drops the modal first. A face of neither kind leaves both dropped.
void OnboardingTourOverlay::render() {
    const TourFace& face = _state->face();
    Timers& timers = _deps.timers.get();
    if (face.kind != TourFace::Kind::modal) dropModal();
    if (face.kind != TourFace::Kind::guided) dropGuided();

    if (face.kind == TourFace::Kind::modal) {
        if (!_modal) _modal = new TourModal(timers, &_root.overlay(OverlayKind::OnboardingTour));
        TourLayerState* state = _state;
        _modal->setInput({.step = face.step,
                          .content = face.content,
                          .mode = face.mode,
                          .onPrimary = [state] { state->pressPrimary(); },
                          .onExit = [state] { state->pressExit(); },
                          .onContinue = [state] { state->pressContinue(); },
                          .onSkip = [state] { state->pressSkip(); }});
        _modal->show();
        _modal->raise();
    } else if (face.kind == TourFace::Kind::guided) {
        if (!_guided)
            _guided =
                new TourGuidedLayer(&_root.overlay(OverlayKind::OnboardingTour), &_root.tourPaintLayer(), timers, this);
        TourLayerState* state = _state;
        _guided->setInput({.step = face.step,
                           .content = face.content,
                           .spot = face.spot,
                           .rect = face.rect,
                           .showBar = face.showBar,
                           .onShowInstructions = [state] { state->pressShowInstructions(); },
                           .onExit = [state] { state->pressExit(); }});
    }
}

#include "moc_onboarding_tour_overlay.cpp"
