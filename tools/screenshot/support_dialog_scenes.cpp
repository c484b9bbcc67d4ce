// The support access dialog, the home screen during a support session and
// every stage of the remote support dialog, over a scripted remote support
// service on manual time (so that each stage can be reached at once).

#include "scenes.h"

#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/support/remote_support_providers.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/home/home_screen.h"
#include "presentation/screens/support/remote_support_dialog.h"
#include "presentation/screens/support/support_access_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "support/fakes/fake_user_accounts.h"
#include "support/fakes/scripted_remote_support.h"

#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Holds everything a support scene runs on. A scene's setup changes the script, a zero timer then
// opens the dialog on the shared context, and reach() polls the dialog while moving manual time.
// Member order matters: the timers take the clock and the script takes the timers, so each must be
// built before its user. The overrides capture this and hand out the members themselves, so the
// object must keep its address for as long as the context is used.
struct SupportWorld {
    ManualClock clock{QDateTime::currentDateTime()};
    ManualTimers timers{&clock};
    ScriptedRemoteSupport script{timers};
    FakeUserAccounts accounts;
    AppContext context;

    SupportWorld() {
        accounts.add(QStringLiteral("admin"), QStringLiteral("clave123"));
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(remoteSupportStepsProvider,
                         [this](AppContext&) { return AppContext::borrowed<RemoteSupportSteps>(script); });
        context.override(userAccountReaderProvider,
                         [this](AppContext&) { return AppContext::borrowed<UserAccountReader>(accounts); });
        context.override(effectivePermissionReaderProvider,
                         [this](AppContext&) { return AppContext::borrowed<EffectivePermissionReader>(accounts); });
        // Comes after the overrides, so code that looks up the app scope finds a context already
        // wired to the fakes.
        AppScope::set(&context);
    }
};

// Built on the first call and never deleted, so the context set in AppScope and the borrowed
// members stay valid until the process ends. All the scenes here share this one instance.
SupportWorld& world() {
    static SupportWorld* made = new SupportWorld;
    return *made;
}

// Set once the remote dialog has been opened and cleared by QPointer when that dialog is
// destroyed, so reach() can test it instead of touching a dead widget.
QPointer<RemoteSupportDialog> shownDialog;

// A plain page with the window's dialog host and toast.
QWidget* page(QWidget& window) {
    auto* back = new QWidget(&window);
    back->setObjectName(QStringLiteral("supportScenePage"));
    // Lets a plain QWidget paint the background its style sheet gives it. The sheet selects by
    // object name, so the colour does not spread to child widgets.
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#supportScenePage { background: %1; }").arg(look::surface(back).name()));
    window.layout()->addWidget(back);
    new DialogHost(nullptr, &window);
    // The toast gets the manual timers, so its timing follows the scene's clock and not real time.
    new Toast(&window, world().timers);
    return back;
}

// Opening waits for the next turn of the event loop, after the scene's build function has
// returned. The window is the timer's context object, so the call is dropped if the window is
// destroyed first.
void openRemote(QWidget& window) {
    page(window);
    QTimer::singleShot(0, &window, [&window] {
        (void)RemoteSupportDialog::show(&window, supportScreenDeps(world().context), QStringLiteral("chat-9"));
        // Looked up by object name straight after show(), so the dialog must already be a
        // descendant of the window by then. If none is found the pointer stays null and reach()
        // keeps answering false.
        shownDialog = window.findChild<RemoteSupportDialog*>(QStringLiteral("remoteSupportDialog"));
    });
}

// Moves manual time on a little at every look until the stage shows.
std::function<bool()> reach(RemoteSupportStage stage) {
    return [stage] {
        if (!shownDialog) return false;
        if (shownDialog->flow().state().stage == stage) return true;
        // Each failed look moves the clock half a second. A step scripted to take 24h would need
        // 172,800 looks to finish, which is how the long durations below hold a stage in place.
        world().timers.advance(500ms);
        return false;
    };
}

using Script = std::function<void(ScriptedRemoteSupport&)>;

// Ties a script to the stage it should lead to. The script is copied into the build function
// because that runs later, long after this call has returned.
Scene remoteScene(const char* name, const char* description, RemoteSupportStage stage, Script script) {
    return {QLatin1String(name), QLatin1String(description),
            [script](QWidget& window) {
                // The script must be set before the dialog opens, since the dialog's flow starts
                // working from it.
                script(world().script);
                openRemote(window);
            },
            reach(stage)};
}

// Only throws, yet is declared to return QString so that a lambda returning its call has the
// result type prepare needs.
QString failPrepare(const QString& message) { throw SupportException(message); }

// Fills in host and key together, for the two plan B scenes that show a configured server.
void withServer(ScriptedRemoteSupport& s) {
    s.config.host = QStringLiteral("soporte.tolvano.cr");
    s.config.key = RustDeskConfig::kBuiltInKey;
}

}  // namespace

// Only builds the list: no widget is made and no script is changed until a scene's build function
// runs. The remote scenes carry a reach() check, while the first four give none.
std::vector<Scene> supportDialogScenes() {
    using S = RemoteSupportStage;
    std::vector<Scene> list;
    list.push_back(
        {QStringLiteral("support:access"), QStringLiteral("the support access code dialog"), [](QWidget& window) {
             page(window);
             QTimer::singleShot(0, &window, [&window] {
                 (void)SupportAccessDialog::show(&window, supportScreenDeps(world().context));
             });
         }});
    list.push_back(
        {QStringLiteral("support:access-error"), QStringLiteral("the access dialog with a short code"),
         [](QWidget& window) {
             page(window);
             QTimer::singleShot(0, &window, [&window] {
                 (void)SupportAccessDialog::show(&window, supportScreenDeps(world().context));
                 // The text goes in before the click, because the click submits whatever the field
                 // holds at that moment. Both lookups are used unchecked, so the object names here
                 // must match those in the dialog.
                 window.findChild<QLineEdit*>(QStringLiteral("supportAccessCode"))->setText(QStringLiteral("4829"));
                 window.findChild<QPushButton*>(QStringLiteral("supportAccessSubmit"))->click();
             });
         }});
    list.push_back({QStringLiteral("support:login"), QStringLiteral("the login dialog with its support button"),
                    [](QWidget& window) {
                        page(window);
                        QTimer::singleShot(0, &window, [&window] {
                            (void)LoginDialog::present(&window, loginScreenDeps(world().context));
                        });
                    }});
    list.push_back({QStringLiteral("support:home-session"),
                    QStringLiteral("home during a support session: the banner and the support button"),
                    [](QWidget& window) {
                        // The session starts before the home screen is built, so the screen finds
                        // it already running when it first reads the state.
                        world().context.read(authProvider).startSupportSession(45min);
                        // The home screen takes the place of the plain page in the layout, so
                        // page() is not called and the dialog host is made separately.
                        window.layout()->addWidget(new HomeScreen(homeScreenDeps(world().context), &window));
                        new DialogHost(nullptr, &window);
                    }});
    list.push_back(remoteScene("support:remote-preparing", "remote support, preparing the tool", S::preparing,
                               [](ScriptedRemoteSupport& s) { s.prepareTakes = 24h; }));
    list.push_back(remoteScene(
        "support:remote-download", "remote support, downloading the tool", S::preparing, [](ScriptedRemoteSupport& s) {
            // Keeps the flow in the preparing stage. The step and progress reports below are what
            // set this scene apart from the plain preparing one.
            s.prepareTakes = 24h;
            s.prepare = [](const VerifiedDownload::Progress& progress, const RemoteSupportSteps::Stage& step) {
                step(QStringLiteral("downloading"));
                // Received and total bytes: 12,897,485 of 25,899,827 is about 49.8 %, so the
                // download shows as half done.
                progress(12897485, 25899827);
                return QStringLiteral("1234567890");
            };
        }));
    list.push_back(remoteScene("support:remote-manual", "remote support, the ID could not be read", S::manualId,
                               [](ScriptedRemoteSupport& s) {
                                   // Three scenes end in the manualId stage. The message thrown
                                   // here, together with the server and installed settings,
                                   // decides which variant is shown.
                                   s.prepare = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) {
                                       return failPrepare(RemoteSupportService::kNoId);
                                   };
                               }));
    list.push_back(remoteScene("support:remote-planb", "remote support, plan B with the browser download and a server",
                               S::manualId, [](ScriptedRemoteSupport& s) {
                                   withServer(s);
                                   s.prepare = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) {
                                       return failPrepare(RemoteSupportService::kBlocked);
                                   };
                               }));
    list.push_back(remoteScene("support:remote-planb-installed",
                               "remote support, plan B with an installed copy and the options written", S::manualId,
                               [](ScriptedRemoteSupport& s) {
                                   // Differs from the previous scene in three ways: the server
                                   // options count as written, a path to an installed copy is
                                   // given, and the failure message is another one.
                                   withServer(s);
                                   s.writesServerConfig = true;
                                   s.installed = QStringLiteral("C:/Program Files/RustDesk/rustdesk.exe");
                                   s.prepare = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) {
                                       return failPrepare(RemoteSupportService::kUnavailable);
                                   };
                               }));
    // Preparing is left to succeed, and the long send time then holds the flow in the sending
    // stage.
    list.push_back(remoteScene("support:remote-sending", "remote support, sending the request", S::sending,
                               [](ScriptedRemoteSupport& s) { s.sendTakes = 24h; }));
    list.push_back(remoteScene("support:remote-waiting", "remote support, waiting for a technician", S::waiting,
                               [](ScriptedRemoteSupport& s) {
                                   // Only the receipt is scripted. No final status is given, so
                                   // the request goes through and the dialog stays waiting.
                                   s.receipt = [] { return RemoteSupportSteps::Receipt{QStringLiteral("s"), 7}; };
                               }));
    list.push_back(remoteScene(
        "support:remote-sent", "remote support, a technician accepted", S::sent, [](ScriptedRemoteSupport& s) {
            // The status text moves the flow on from waiting: "accepted" leads to the sent stage
            // here, "missed" to the missed stage in the scenes below.
            s.status = [] { return RemoteSupportSteps::Status{false, QStringLiteral("accepted")}; };
        }));
    list.push_back(
        remoteScene("support:remote-missed", "remote support, nobody available, contact asked", S::missed,
                    [](ScriptedRemoteSupport& s) {
                        s.receipt = [] { return RemoteSupportSteps::Receipt{QStringLiteral("s"), 12345}; };
                        s.status = [] { return RemoteSupportSteps::Status{false, QStringLiteral("missed")}; };
                        // The scene stops at the missed stage and submits nothing itself. An
                        // attempt to send contact details from this dialog would fail with this
                        // message.
                        s.contact = [](const QString&) {
                            throw SupportException(
                                QStringLiteral("No se pudieron enviar sus datos. Por favor, intente nuevamente."));
                        };
                    }));
    list.push_back(remoteScene("support:remote-missed-known", "remote support, nobody available, contact known",
                               S::missed, [](ScriptedRemoteSupport& s) {
                                   // The first field is true here and false in the scene above,
                                   // and that makes the difference between a known contact and one
                                   // that is asked for.
                                   s.status = [] { return RemoteSupportSteps::Status{true, QStringLiteral("missed")}; };
                               }));
    list.push_back(remoteScene(
        "support:remote-error", "remote support, the request failed", S::error, [](ScriptedRemoteSupport& s) {
            // The return type has to be written out: a lambda that only throws would be deduced as
            // returning void and could not be stored as a function returning a receipt.
            s.receipt = []() -> RemoteSupportSteps::Receipt {
                throw SupportException(
                    QStringLiteral("No se pudo enviar la solicitud. Por favor, revise su conexión a internet."));
            };
        }));
    return list;
}
