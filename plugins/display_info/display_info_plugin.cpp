/*
 * Answers questions about the primary display from Qt's screen data and registers that answerer
 * with the plugin registry.
 */
#include "platform/display_info.h"
#include "platform/plugin_registry.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
class ScreenInformation final : public platform::DisplayInformation {
public:
    platform::DisplayInfo primaryDisplay() override {
        platform::DisplayInfo info;
        // Without a screen the default-constructed info goes back.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            // Qt gives device-independent pixels: 3840x2160 at factor 2 reads 1920x1080.
            info.geometry = screen->geometry();
            info.availableGeometry = screen->availableGeometry();
            info.scaleFactor = screen->devicePixelRatio();
        }
        return info;
    }
};
}  // namespace

PELMARO_PLUGIN_EXPORT void ScreenRetrieverWindowsPluginCApiRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    registrar->registry->provide<platform::DisplayInformation>(std::make_shared<ScreenInformation>());
}
