// Cloud authentication. The REST client registers here once it exists.
#include "platform/plugin_registry.h"

extern "C" void FirebaseAuthPluginCApiRegisterWithRegistrar(platform::PluginRegistrar*) {}
