#pragma once
// The onboarding tour for the whole run: follows the router, the popups, the
// general settings, the session and the tour's counts, and draws what the
// tour's decisions say in the tour's overlay layer (the instruction modal,
// or the guided layer over the real screens).

#include "presentation/screens/onboarding/onboarding_screen_deps.h"
#include "presentation/screens/onboarding/tour_guided_layer.h"
#include "presentation/screens/onboarding/tour_modal.h"

#include <QObject>
#include <QPointer>

class AppRoot;
class TourLayerState;

class OnboardingTourOverlay final : public QObject {
    Q_OBJECT
public:
    OnboardingTourOverlay(OnboardingScreenDeps deps, AppRoot& root);
    ~OnboardingTourOverlay() override;

    TourLayerState& state() const { return *_state; }
    // The faces shown now; null when not shown.
    TourModal* modal() const { return _modal; }
    TourGuidedLayer* guided() const { return _guided; }

private:
    void render();
    void dropModal();
    void dropGuided();

    OnboardingScreenDeps _deps;
    AppRoot& _root;
    TourLayerState* _state;
    QPointer<TourModal> _modal;
    QPointer<TourGuidedLayer> _guided;
};
