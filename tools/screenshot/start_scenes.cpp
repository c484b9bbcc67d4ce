// The real start-up as the host runs it: the run's providers over the home
// folder the tool was started with, and the window manager and window size
// plugins on the tool's window, so that the window takes the sizes the
// user's window takes.

#include "scenes.h"

#include "config/router/app_router.h"
#include "core/installation_settings.h"
#include "platform/plugin_registry.h"
#include "presentation/app_root.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/startup/app_startup.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

extern "C" void WindowManagerPluginRegisterWithRegistrar(platform::PluginRegistrar*);
extern "C" void WindowSizePluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace {

QPointer<AppRoot> started;

void startApplication(QWidget& window) {
    static std::unique_ptr<platform::PluginRegistry> registry;
    registry = std::make_unique<platform::PluginRegistry>(&window);
    platform::PluginRegistrar manager{"WindowManagerPlugin", registry.get()};
    WindowManagerPluginRegisterWithRegistrar(&manager);
    platform::PluginRegistrar size{"WindowSizePlugin", registry.get()};
    WindowSizePluginRegisterWithRegistrar(&size);
    QWidget* root = AppStartup::start(AppLaunch{{}, registry.get(), &window});
    window.layout()->addWidget(root);
    started = qobject_cast<AppRoot*>(root);
}

bool loginOverHome() {
    return started && started->router().current().location.path == QLatin1String("/inicio") && LoginDialog::isShowing();
}

// Logs in as the administrator with the installation's initial password
// through the login dialog, once it shows.
void logInAsAdministrator(QWidget& window) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &window] {
        auto* password = window.findChild<QLineEdit*>(QStringLiteral("loginPassword"));
        auto* submit = window.findChild<QPushButton*>(QStringLiteral("loginSubmit"));
        if (!loginOverHome() || !password || !submit) return;
        window.findChild<QLineEdit*>(QStringLiteral("loginUsername"))->setText(QStringLiteral("admin"));
        password->setText(InstallationSettings::initialAdminPassword());
        submit->click();
        poll->stop();
    });
    poll->start(100);
}

}  // namespace

std::vector<Scene> startScenes() {
    return {
        {QStringLiteral("start:splash"), QStringLiteral("the start-up window with the splash"), startApplication,
         [] { return started && started->router().current().location.path == QLatin1String("/splash"); }},
        {QStringLiteral("start:login"), QStringLiteral("the working window, login dialog over home"), startApplication,
         loginOverHome},
        {QStringLiteral("start:home"), QStringLiteral("home with the sidebar, logged in as admin"),
         [](QWidget& window) {
             startApplication(window);
             logInAsAdministrator(window);
         },
         [] {
             auto* user = started ? started->findChild<QLabel*>(QStringLiteral("sidebarUserName")) : nullptr;
             return user && user->text() == QLatin1String("admin") && !LoginDialog::isShowing();
         }},
    };
}
