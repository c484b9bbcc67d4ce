/*
 * Opens URLs with the desktop's default handler.
 */
#include "platform/plugin_registry.h"
#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace {
class DesktopUrlLauncher final : public platform::UrlLauncher {
public:
    // Looks only at the URL's form: a relative path without a scheme is refused, but true does not
    // promise that a handler exists.
    bool canLaunch(const QUrl& url) override { return url.isValid() && !url.scheme().isEmpty(); }
    bool launch(const QUrl& url) override { return canLaunch(url) && QDesktopServices::openUrl(url); }
};
}  // namespace

PELMARO_PLUGIN_EXPORT void UrlLauncherWindowsRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    registrar->registry->provide<platform::UrlLauncher>(std::make_shared<DesktopUrlLauncher>());
}
