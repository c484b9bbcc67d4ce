#pragma once
// What the onboarding tour reaches of the container: the general settings
// that hold its step, the session, the tour's counts and its time. Each is
// still made when the tour first reads it.
//
//   new OnboardingTourOverlay(onboardingScreenDeps(context), root);

#include "core/providers/provider_handle.h"

class AuthNotifier;
class Clock;
class GeneralSettingsNotifier;
class Timers;
class TourProgressRepository;

struct OnboardingScreenDeps {
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<TourProgressRepository> tourProgress;
    ProviderHandle<Timers> timers;
    ProviderHandle<Clock> clock;
};

OnboardingScreenDeps onboardingScreenDeps(AppContext& context);
