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
#include "presentation/screens/setup/setup_wizard_dialog.h"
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

SetupWizardDialog* wizard() {
    return started ? started->findChild<SetupWizardDialog*>(QStringLiteral("setupWizardDialog")) : nullptr;
}

// After the administrator's first login the wizard opens; walks it on to
// `page` the way a user would.
void walkWizardTo(QWidget& window, int page) {
    startApplication(window);
    logInAsAdministrator(window);
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, page] {
        SetupWizardDialog* dialog = wizard();
        if (!dialog) return;
        const auto field = [dialog](const char* name) { return dialog->findChild<QLineEdit*>(QLatin1String(name)); };
        const auto button = [dialog](const char* name) { return dialog->findChild<QPushButton*>(QLatin1String(name)); };
        if (dialog->currentPage() >= page) {
            poll->stop();
            return;
        }
        if (dialog->currentPage() == 0) {
            field("setupBusinessName")->setText(QStringLiteral("Panadería Sol"));
            field("setupBusinessPhone")->setText(QStringLiteral("2222-3333"));
            field("setupBusinessEmail")->setText(QStringLiteral("sol@panaderia.cr"));
            button("setupBusinessContinue")->click();
        } else if (dialog->currentPage() == 1 && button("setupSavePassword")->isEnabled()) {
            field("setupNewPassword")->setText(QStringLiteral("clave-nueva"));
            field("setupConfirmPassword")->setText(QStringLiteral("clave-nueva"));
            button("setupSavePassword")->click();
        } else if (dialog->currentPage() == 2) {
            button("setupPrinterContinue")->click();
        }
    });
    poll->start(100);
}

Scene wizardScene(const char* name, const char* description, int page) {
    return {QLatin1String(name), QLatin1String(description), [page](QWidget& window) { walkWizardTo(window, page); },
            [page] {
                auto* pageShown = wizard();
                if (!pageShown || pageShown->currentPage() != page) return false;
                // The password step is ready once its check has answered.
                auto* save = pageShown->findChild<QPushButton*>(QStringLiteral("setupSavePassword"));
                return page != 1 || (save && save->isEnabled());
            }};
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
        // Each on a fresh home folder: the wizard opens only on a first run.
        wizardScene("setup:business", "first-run setup, business step", 0),
        wizardScene("setup:password", "first-run setup, administrator password step", 1),
        wizardScene("setup:printer", "first-run setup, printer step", 2),
        wizardScene("setup:finish", "first-run setup, finish step", 3),
    };
}
