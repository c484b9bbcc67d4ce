#pragma once
// Where each step of the tour is performed and what it points at: the
// screens the user may be on, the control on each screen, and the controls
// of the step's dialogs in the order they are offered.

#include "presentation/screens/onboarding/tour_step.h"

#include <vector>

// The paths a guided step keeps the user on; none for the steps without a screen.
QStringList tourAllowedPaths(TourStep step);
// The control to point at on `path` (compared exactly), or none.
// `checkoutDone`: the cart holds a line.
std::optional<TourSpot> tourScreenSpot(TourStep step, const QString& path, bool checkoutDone);
// The step's dialog controls, first offered first; none carries a spotlight.
const std::vector<TourSpot>& tourDialogSpots(TourStep step);
