#pragma once
// A short vibration for a refused entry. The desktop has no vibration
// motor, so the run's pulse does nothing; tests count the pulses.

#include "core/providers/app_context.h"

class HapticFeedback {
public:
    virtual ~HapticFeedback() = default;
    virtual void mediumImpact() = 0;
};

extern const Provider<HapticFeedback> hapticFeedbackProvider;
