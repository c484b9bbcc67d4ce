#pragma once
// What the tour modal's main area shows, one view per mode: the step's
// instructions with the main button, the step-completed celebration, and
// the skip confirmation. Each answers only through the callbacks given.

#include "core/timers.h"
#include "presentation/screens/onboarding/tour_step.h"

#include <functional>

class QWidget;

namespace TourModalViews {

// Scrolls when too tall; the main button stays pinned below at the right.
QWidget* content(TourStep step, const TourStepContent& content, std::function<void()> onPrimary,
                 QWidget* parent = nullptr);
// "¡Muy bien!" under a check that grows in; no button.
QWidget* celebration(Timers& timers, TourStep step, QWidget* parent = nullptr);
// "¿Saltar el tutorial?" with "Seguir con el tutorial" and "Sí, saltar".
QWidget* skipConfirm(std::function<void()> onContinue, std::function<void()> onSkip, QWidget* parent = nullptr);

}  // namespace TourModalViews
