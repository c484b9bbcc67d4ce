// Cloud document store. The REST client registers here once it exists.
#include "platform/plugin_registry.h"

extern "C" void CloudFirestorePluginCApiRegisterWithRegistrar(platform::PluginRegistrar*) {}
