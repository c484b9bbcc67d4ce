// Cloud core and initialisation. The REST client registers here once it exists.
#include "platform/plugin_registry.h"

extern "C" void FirebaseCorePluginCApiRegisterWithRegistrar(platform::PluginRegistrar*) {}
