// The application's entry, called by the host once its plugins are registered.

#include "platform/app_entry.h"
#include "presentation/startup/app_startup.h"

extern "C" __attribute__((visibility("default"))) QWidget* pelmaroAppMain(AppLaunch* launch) {
    if (!launch) return nullptr;
    return AppStartup::start(*launch);
}
