// The support chat window over an in-memory document store: the intro form,
// a waiting, an active (with the technician typing), a missed and a closed
// conversation, the history, and the minimized bubble on and off the sales
// screen. Time is manual, so the technician keeps typing for the picture.

#include "scenes.h"

#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "presentation/overlays/overlay_layer.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/support/chat/chat_motion.h"
#include "presentation/screens/support/chat/history_view.h"
#include "presentation/screens/support/chat/support_chat_layer.h"
#include "presentation/utils/shell_colors.h"
#include "support/cloud/memory_cloud_store.h"

#include <qcoro/qcorotask.h>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QTimer>

namespace {

using platform::CloudMap;
using platform::CloudTimestamp;

// Stands in for sign-in without any network: both calls finish at once with the fixed uid caja-1,
// the same value putChat writes as deviceUid, so the signed-in device and the stored chats belong
// together. refresh hands the caller's token back in the third field.
class SceneAuth final : public platform::CloudAuthService {
public:
    QCoro::Task<platform::CloudCredentials> signUpAnonymously(platform::CloudAbort) override {
        co_return platform::CloudCredentials{QStringLiteral("caja-1"), QStringLiteral("t"), QStringLiteral("r"), 3600};
    }
    QCoro::Task<platform::CloudCredentials> refresh(QString token, platform::CloudAbort) override {
        co_return platform::CloudCredentials{QStringLiteral("caja-1"), QStringLiteral("t"), token, 3600};
    }
};

// The state behind the scenes: a manual clock fixed at 10:42 on 16 December 2026, timers driven by
// it, the store and the context. Members initialize in declaration order, so clock must stay
// first, because timers and store are built from it.
struct ChatWorld {
    ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(10, 42))};
    ManualTimers timers{&clock};
    // Shared with the CloudApp, so what putChat and say write here is what the chat code reads.
    std::shared_ptr<test_support::MemoryCloudStore> store = std::make_shared<test_support::MemoryCloudStore>(clock);
    AppContext context;
    QString path = QStringLiteral("/inicio");

    // Installs the cloud app and overrides the time providers before anything reads
    // supportChatProvider through chat(). The app and the context get pointers or borrowed
    // references to clock and timers, so this object must neither move nor die while they are in
    // use.
    ChatWorld() {
        CloudApp::Parts parts;
        parts.options.projectId = QStringLiteral("memoria");
        // A loopback address keeps any function call on this machine.
        parts.options.functionsBaseUrl = QStringLiteral("http://127.0.0.1:9/functions");
        parts.store = store;
        parts.auth = std::make_shared<SceneAuth>();
        parts.timers = &timers;
        parts.clock = &clock;
        auto app = std::make_shared<CloudApp>(std::move(parts));
        // The session is already in place and runs out a year after the manual clock's time, so at
        // the scene's own time it is still current.
        app->setSession(
            CloudSession{QStringLiteral("caja-1"), QStringLiteral("r"), QStringLiteral("t"), clock.now().addYears(1)});
        CloudApp::install(app);
        chat_motion::setSpeed(0);  // the views at rest, not halfway through a fade
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    }
    SupportChatController& chat() { return context.read(supportChatProvider); }
    // Counts back from the manual clock, so a larger argument is an earlier time: at(12) gives
    // 10:30, and at(60 * 26) gives 08:42 the day before.
    CloudTimestamp at(int minutesAgo) const {
        return CloudTimestamp::fromDateTime(clock.now().addSecs(-60 * minutesAgo));
    }
    // Takes the map by value, so a caller may pass its own copy and keep using it.
    void putChat(const QString& id, CloudMap data) {
        data.emplace(QStringLiteral("deviceUid"), QStringLiteral("caja-1"));
        store->put(SupportChatService::kChats + QLatin1Char('/') + id, std::move(data));
    }
    // Writes one message, always under chat c1; a scene that wants messages must therefore use
    // that id for its chat. Each message needs its own id, since the id is the last part of the
    // document path. The strings are read as UTF-8 because the texts carry Spanish accents.
    void say(const char* id, int minutesAgo, const char* by, const char* text, const char* type = "text",
             const char* name = nullptr) {
        CloudMap data{{QStringLiteral("at"), at(minutesAgo)},
                      {QStringLiteral("by"), QString::fromUtf8(by)},
                      {QStringLiteral("type"), QString::fromUtf8(type)},
                      {QStringLiteral("text"), QString::fromUtf8(text)}};
        // Without a name the key is left out altogether rather than stored empty.
        if (name) data[QStringLiteral("name")] = QString::fromUtf8(name);
        store->put(SupportChatService::kChats + QStringLiteral("/c1/messages/") + QString::fromUtf8(id),
                   std::move(data));
    }
};

// Built on first use and never deleted, so the raw pointers and borrowed references handed out by
// the constructor hold until the process ends.
ChatWorld& world() {
    static ChatWorld* made = new ChatWorld;
    return *made;
}

const char* const kProblem = "La impresora no imprime los cierres de caja desde ayer.";

// The fields the scenes have in common; callers then replace or erase what differs. createdAt
// defaults to 26 hours ago, the same moment as the first message in conversation().
CloudMap chatData(const char* status) {
    return CloudMap{{QStringLiteral("status"), QString::fromUtf8(status)},
                    {QStringLiteral("problem"), QString::fromUtf8(kProblem)},
                    {QStringLiteral("clientName"), QStringLiteral("Ana")},
                    {QStringLiteral("number"), qint64(42)},
                    {QStringLiteral("createdAt"), world().at(60 * 26)}};
}

// A page behind the window: a shop screen's top bar and an empty body.
void page(QWidget& window) {
    auto* back = new QLabel(&window);
    // The stylesheet selects by this name, which keeps its colors and font size to this label.
    back->setObjectName(QStringLiteral("chatScenePage"));
    back->setAlignment(Qt::AlignCenter);
    // Read once, so world().path must be set before page() is called.
    back->setText(world().path == QLatin1String("/ventas") ? QStringLiteral("Ventas") : QStringLiteral("Inicio"));
    back->setStyleSheet(QStringLiteral("#chatScenePage { background: %1; color: %2; font-size: 28px; }")
                            .arg(look::surface(back).darker(104).name(), look::muted(back).name()));
    // The window must already have a layout when it gets here.
    window.layout()->addWidget(back);
    auto* overlay = new OverlayLayer(OverlayKind::SupportChat, &window);
    // The layer gets the path as a function, so it reads the current value whenever it asks.
    new SupportChatLayer(
        supportScreenDeps(world().context), [] { return world().path; }, overlay);
}

// The id is taken by value because the coroutine can suspend, and a reference to the caller's
// string could be gone by the time it resumes.
QCoro::Task<void> openOn(QString id) {
    ChatWorld& w = world();
    QCoro::Task<void> opening = w.chat().open();
    co_await std::move(opening);
    // Attaches only when open() has not settled on a chat by itself; an empty id skips this.
    if (!id.isEmpty() && !w.chat().state().chatId) w.chat().attach(id);
}

using Setup = std::function<void(ChatWorld&)>;

// Wraps a scene so that its steps run in a fixed order: path, stored documents, widgets, then
// opening the chat. ready is the test that tells whether the picture can be taken. path is
// captured as a bare pointer, so it must outlive the scene, as a string literal does.
Scene chatScene(const char* name, const char* description, const char* path, Setup setup, std::function<bool()> ready) {
    return {QLatin1String(name), QLatin1String(description),
            [path, setup](QWidget& window) {
                world().path = QString::fromUtf8(path);
                setup(world());
                page(window);
                // Opening waits for the event loop, after page() has built the layer. With the
                // window as context, the call is dropped if the window goes first. The returned
                // task is discarded, and QCoro lets the coroutine run on without it.
                QTimer::singleShot(0, &window, [] { (void)openOn(QStringLiteral("c1")); });
            },
            [ready] { return ready(); }};
}

// True once the controller holds the chat document, which can be some time after opening, as that
// is asynchronous.
bool hasChat() { return world().chat().state().chat.has_value(); }

// Fills c1 with messages on two days: m1 to m4 run from 08:42 to 08:45 on the day before, and m5
// to m7 from 10:30 to 10:40 on the day of the picture.
void conversation(ChatWorld& w) {
    w.say("m1", 60 * 26, "client", kProblem);
    w.say("m2", 60 * 26 - 1, "system", "Marta se unió a la conversación.", "accepted");
    w.say("m3", 60 * 26 - 2, "admin", "¡Buenos días! ¿La impresora enciende y tiene papel?", "text", "Marta");
    w.say("m4", 60 * 26 - 3, "client", "Sí, enciende y tiene papel. Las facturas sí salen.");
    w.say("m5", 12, "admin", "Voy a revisarlo desde su equipo, si me lo permite.", "text", "Marta");
    w.say("m6", 11, "admin", "Solicito conectarme a su equipo para revisar la impresora.", "remote_request", "Marta");
    // The tags are part of the message text, so the picture shows how the view treats markup typed
    // by a client.
    w.say("m7", 2, "client", "Un <b>momento</b>, ya vuelvo <img src=x>");
}

}  // namespace

// Only describes the scenes; world() is first built when a setup or ready function runs.
std::vector<Scene> supportChatScenes() {
    std::vector<Scene> list;
    // Stores no chat, so it waits for the window to be open and done loading instead of for a
    // document.
    list.push_back(chatScene(
        "chat:intro", "the chat window's intro form", "/inicio", [](ChatWorld&) {},
        [] { return world().chat().state().mode == ChatWindowMode::open && !world().chat().state().loading; }));
    list.push_back(chatScene(
        "chat:waiting", "a request waiting for a technician, with its countdown", "/inicio",
        [](ChatWorld& w) {
            CloudMap data = chatData("waiting");
            data[QStringLiteral("createdAt")] = w.at(1);
            // 245 seconds ahead is 10:46:05, so the countdown has 4:05 left, and it holds there
            // while the manual clock stands still.
            data[QStringLiteral("expiresAt")] = CloudTimestamp::fromDateTime(w.clock.now().addSecs(245));
            w.putChat(QStringLiteral("c1"), data);
            w.say("m1", 1, "client", kProblem);
            w.say("m2", 0, "client", "Es la impresora térmica de la caja 2.");
        },
        hasChat));
    list.push_back(chatScene(
        "chat:active", "an active conversation: days, a remote request and the technician typing", "/inicio",
        [](ChatWorld& w) {
            CloudMap data = chatData("active");
            data[QStringLiteral("agentName")] = QStringLiteral("Marta");
            // Goes with message m6, the remote_request in conversation().
            data[QStringLiteral("remote")] = QStringLiteral("requested");
            w.putChat(QStringLiteral("c1"), data);
            conversation(w);
        },
        [] {
            // Ready takes two steps. Once the chat has arrived, the first poll stores the document
            // again with a typing time equal to the clock's now; the flag keeps later polls from
            // writing it again, and they just wait for the controller to report typing. The whole
            // document is rebuilt, so nothing depends on the store merging fields.
            static bool typed = false;
            if (!hasChat()) return false;
            if (!typed) {
                typed = true;
                CloudMap data = chatData("active");
                data[QStringLiteral("agentName")] = QStringLiteral("Marta");
                data[QStringLiteral("remote")] = QStringLiteral("requested");
                data[QStringLiteral("agentTypingAt")] = CloudTimestamp::fromDateTime(world().clock.now());
                world().putChat(QStringLiteral("c1"), data);
            }
            return world().chat().state().agentTyping;
        }));
    list.push_back(chatScene(
        "chat:missed", "a chat nobody took: the contact card", "/inicio",
        [](ChatWorld& w) {
            w.putChat(QStringLiteral("c1"), chatData("missed"));
            w.say("m1", 8, "client", kProblem);
            w.say("m2", 3, "system", "No hay técnicos disponibles en este momento.", "missed");
        },
        hasChat));
    list.push_back(chatScene(
        "chat:closed", "an ended conversation asking for a rating", "/inicio",
        [](ChatWorld& w) {
            CloudMap data = chatData("closed");
            data[QStringLiteral("agentName")] = QStringLiteral("Marta");
            data[QStringLiteral("remote")] = QStringLiteral("ready");
            w.putChat(QStringLiteral("c1"), data);
            conversation(w);
            // One minute ago, so it follows m7, which is two minutes old.
            w.say("m8", 1, "system", "Conversación finalizada.", "closed");
        },
        hasChat));
    list.push_back(chatScene(
        "chat:history", "the list of past conversations", "/inicio",
        [](ChatWorld& w) {
            CloudMap old = chatData("closed");
            w.putChat(QStringLiteral("c1"), old);
            CloudMap missed = chatData("missed");
            missed[QStringLiteral("problem")] = QStringLiteral("No sincroniza el inventario con el celular");
            missed[QStringLiteral("number")] = qint64(57);
            // Nine days back, 7 December, so the list spans old and recent chats.
            missed[QStringLiteral("createdAt")] = w.at(60 * 24 * 9);
            w.putChat(QStringLiteral("c2"), missed);
            CloudMap waiting = chatData("waiting");
            waiting[QStringLiteral("problem")] = QStringLiteral("<b>Consulta</b> sobre facturas a crédito");
            // Leaves this row without a number, unlike the other two.
            waiting.erase(QStringLiteral("number"));
            waiting[QStringLiteral("createdAt")] = w.at(5);
            w.putChat(QStringLiteral("c3"), waiting);
        },
        [] {
            // The history can be asked for only after the window is open and loaded. That poll
            // returns false, and later ones look for the view and wait until it has loaded its
            // list.
            static bool asked = false;
            SupportChatController& chat = world().chat();
            if (chat.state().mode != ChatWindowMode::open || chat.state().loading) return false;
            if (!asked) {
                asked = true;
                chat.startNew();
                chat.showHistory();
                return false;
            }
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* history = top->findChild<HistoryView*>()) return history->loaded();
            // No history view exists yet, so the scene is polled again.
            return false;
        }));
    // Both paths are literals, so the pointer chatScene captures stays valid after the loop.
    for (const char* path : {"/inicio", "/ventas"}) {
        const bool sales = QLatin1String(path) == QLatin1String("/ventas");
        list.push_back(chatScene(
            sales ? "chat:bubble-ventas" : "chat:bubble",
            sales ? "the minimized chat on the sales screen" : "the minimized chat with unread messages", path,
            [](ChatWorld& w) {
                CloudMap data = chatData("active");
                data[QStringLiteral("agentName")] = QStringLiteral("Marta");
                // The count is stored, not worked out from the messages; it matches the three
                // admin messages m3, m5 and m6, so change them together.
                data[QStringLiteral("unreadClient")] = qint64(3);
                w.putChat(QStringLiteral("c1"), data);
                conversation(w);
            },
            [] {
                static bool minimized = false;
                // Minimizing waits for the chat, so the bubble has its document behind it.
                if (!hasChat()) return false;
                if (!minimized) {
                    minimized = true;
                    world().chat().minimize();
                }
                return true;
            }));
    }
    return list;
}
