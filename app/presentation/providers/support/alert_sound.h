#pragma once
// The short alert the support chat plays when the technician writes; the
// system's beep, faked in tests.

#include "core/providers/app_context.h"

class AlertSound {
public:
    virtual ~AlertSound() = default;
    virtual void play() = 0;

    static AlertSound& system();
};

extern const Provider<AlertSound> alertSoundProvider;
