// Cloud core: the HTTP exchange the other two cloud plugins share. The
// project's options are read by the application and handed to them.
#include "platform/plugin_registry.h"

extern "C" void FirebaseCorePluginCApiRegisterWithRegistrar(platform::PluginRegistrar*) {}
