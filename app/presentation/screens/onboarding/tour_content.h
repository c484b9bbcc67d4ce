#pragma once
// What each step of the onboarding tour says, and the payment tip shown
// during the first sale.

#include "presentation/screens/onboarding/tour_step.h"

// The step's texts; the shift texts follow `enableShifts`.
TourStepContent tourContentFor(TourStep step, bool enableShifts);
// The tip on payment methods, offered once the first cart holds a line.
TourStepContent tourPaymentTipContent();
