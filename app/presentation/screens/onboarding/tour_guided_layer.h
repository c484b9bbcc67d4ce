#pragma once
// The tour's face while the user performs a step on the real screens: the
// spotlight around the control (when the spot asks for one), the pulsing
// glow and the pointer with its hint, the raised exit button and the step
// bar. The barrier, the exit button and the bar live in the tour's overlay
// layer; the glow and the pointer in its paint layer, so that they take no
// clicks. It draws what it is given and answers only through its callbacks.
//
//   TourGuidedLayer guided(&root.overlay(OverlayKind::OnboardingTour), &root.tourPaintLayer(), timers);
//   guided.setInput({.step = TourStep::product, .content = content, .spot = spot,
//                    .rect = TourTargets::rectOf(spot.targetId), .showBar = true, ...});

#include "core/timers.h"
#include "presentation/screens/onboarding/tour_step.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

class OverlayLayer;
class OverlayPaintLayer;
class TourExitButton;
class TourGlow;
class TourPointer;
class TourPulse;
class TourSpotlightBarrier;
class TourStepBar;

struct TourGuidedInput {
    TourStep step = TourStep::welcome;
    TourStepContent content = {};
    std::optional<TourSpot> spot = {};
    std::optional<QRect> rect = {};  // the target's window rectangle
    bool showBar = {};
    std::function<void()> onShowInstructions = {};
    std::function<void()> onExit = {};
};

class TourGuidedLayer : public QObject {
    Q_OBJECT
public:
    // Black at 55 %.
    static inline const QColor kDimColor = QColor(0, 0, 0, 140);

    TourGuidedLayer(OverlayLayer* overlay, OverlayPaintLayer* paint, Timers& timers, QObject* parent = nullptr);
    ~TourGuidedLayer() override;

    void setInput(TourGuidedInput input);

    // The parts shown now; null when not shown.
    TourSpotlightBarrier* barrier() const;
    TourGlow* glow() const;
    TourPointer* pointer() const;
    TourExitButton* exitButton() const;
    TourStepBar* stepBar() const;
    const TourPulse& pulse() const { return *_pulse; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateBar();

    QPointer<OverlayLayer> _overlay;
    QPointer<OverlayPaintLayer> _paint;
    TourPulse* _pulse;
    QPointer<TourSpotlightBarrier> _barrier;
    QPointer<TourGlow> _glow;
    QPointer<TourPointer> _pointer;
    QPointer<TourExitButton> _exit;
    QPointer<TourStepBar> _bar;
    TourGuidedInput _input;
    bool _hasInput = false;
};
