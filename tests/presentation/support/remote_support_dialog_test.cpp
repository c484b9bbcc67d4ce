/*
 * Runs the remote support dialog in a real window and follows it through its stages: preparing,
 * waiting, sent, manual ID, missed and error. The fixture puts a scripted service, a manual clock
 * and timers, a clipboard and a launcher into the context, and the dialog takes its dependencies
 * from there. A test sets the script's answers first, then calls open(), because the flow starts
 * as soon as the dialog is shown. Time moves when advance() is called, after which the test reads
 * texts and clicks buttons by object name. The first test needs no window and checks the text
 * helpers directly.
 */
#include "presentation/screens/support/remote_support_dialog.h"

#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "platform/url_launcher.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/clipboard_provider.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/support/remote_support_providers.h"
#include "presentation/screens/support/remote_support_texts.h"
#include "support/fakes/scripted_remote_support.h"

#include "presentation/staged_dialog_test_base.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
using Stage = RemoteSupportStage;
namespace remote_texts = remote_support_texts;

namespace {

// Keeps copied texts in order, so a test can see both what was copied and how often, without
// touching the system clipboard.
struct RecordingClipboard final : Clipboard {
    void setText(const QString& text) override { copied << text; }
    QStringList copied;
};

// Accepts any address and records it instead of opening a browser. Reporting success keeps the
// dialog on its normal path.
struct RecordingLauncher final : platform::UrlLauncher {
    bool canLaunch(const QUrl&) override { return true; }
    bool launch(const QUrl& url) override {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// The context borrows the fakes, so they have to outlive it. Members are destroyed in reverse
// order, which is why the clock, timers, script, clipboard, launcher and registry are declared
// before the context, and the window after it.
class RemoteSupportDialogTest : public StagedDialogTestBase {
protected:
    // The overrides must be in place before runDialog() collects the dialog's dependencies from
    // this context; one added later could miss a value already taken.
    RemoteSupportDialogTest() {
        registry.provide<platform::UrlLauncher>(launcher);
        usePluginRegistry(context, &registry);
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(remoteSupportStepsProvider,
                         [this](AppContext&) { return AppContext::borrowed<RemoteSupportSteps>(script); });
        context.override(clipboardProvider, [this](AppContext&) { return AppContext::borrowed<Clipboard>(clipboard); });
        _window = &window;
        new QVBoxLayout(&window);
        host = new DialogHost(nullptr, &window);
        toast = new Toast(&window, timers);
        window.resize(1280, 800);
        window.show();
    }
    // The body runs before the members are destroyed, so the script and timers can still serve
    // calls that have not ended. The longest delay set in these tests is 10 s, which the 30 s
    // covers.
    ~RemoteSupportDialogTest() override {
        host->closeAll();
        settle();
        advance(30s);  // calls still on their way end while the script is alive
    }

    // Can be called again within a test once the previous dialog is closed. The width is set first
    // because it decides the layout. The task is dropped on purpose: the coroutine runs on by
    // itself until the dialog ends, and settle() lets the dialog appear before it is looked up.
    void open(int width = 1280) {
        window.resize(width, 800);
        closed = false;
        (void)runDialog();
        settle();
        dialog = window.findChild<RemoteSupportDialog*>(QStringLiteral("remoteSupportDialog"));
        ASSERT_TRUE(dialog);
    }
    // Sets the flag once show() has finished, so a true value means that the dialog really ended
    // and not merely that a button was clicked.
    QCoro::Task<void> runDialog() {
        QCoro::Task<void> showing =
            RemoteSupportDialog::show(&window, supportScreenDeps(context), QStringLiteral("chat-9"));
        co_await std::move(showing);
        closed = true;
    }
    // Moves time in steps of 100 ms and lets pending work run after each one, so a timer started
    // by an answer halfway counts from that moment and not from the end of the span. A span that
    // is no multiple is rounded up: 250 ms moves 300.
    void advance(std::chrono::milliseconds span) {
        for (auto spent = 0ms; spent < span; spent += 100ms) {
            timers.advance(100ms);
            settle();
        }
    }
    // Reads the flow's state and not the widgets, so it needs a dialog found by open().
    Stage stage() const { return dialog->flow().state().stage; }
    static VerifiedDownload::Progress noProgress() { return {}; }

    // Declared before the timers, which take its address, and those before the script, which runs
    // its delays on them.
    ManualClock clock{QDateTime(QDate(2026, 12, 16), QTime(9, 0))};
    ManualTimers timers{&clock};
    ScriptedRemoteSupport script{timers};
    RecordingClipboard clipboard;
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    platform::PluginRegistry registry;
    AppContext context;
    QWidget window;
    DialogHost* host = nullptr;
    Toast* toast = nullptr;
    // Replaced at each open(); tests that open several dialogs must not keep the old pointer.
    RemoteSupportDialog* dialog = nullptr;
    bool closed = false;
};

// Case numbers are padded to four digits and longer ones are left whole. IDs are grouped in threes
// from the left, so the remainder ends up last: "12345" gives "123 45".
TEST(RemoteSupportTexts, CaseNumbersIdsAndDownloadSizes) {
    EXPECT_EQ(remote_texts::caseLine(7), "Número de caso: #0007");
    EXPECT_EQ(remote_texts::caseLine(12345), "Número de caso: #12345");
    struct Id {
        const char* id;
        const char* grouped;
    };
    for (const Id c : {Id{"1234567890", "123 456 789 0"}, Id{"123456789", "123 456 789"}, Id{"12345", "123 45"}})
        EXPECT_EQ(remote_texts::groupedId(c.id), c.grouped);

    struct Download {
        const char* step;
        qint64 received;
        std::optional<qint64> total;
        std::optional<QString> sizes, percent;
    };
    const qint64 mb = 1048576;
    // 12.3 of 24.7 is 49.8 %, shown rounded as 50 %. Receiving 3 MB of 2 MB would be 150 % and is
    // held at 100 %, with the sizes left as they are. A total that is zero or unknown gives no
    // line, since there is nothing to divide by, and neither does a step other than downloading.
    const Download downloads[] = {
        {"downloading", qint64(12.3 * mb), qint64(24.7 * mb), "12,3 MB de 24,7 MB", "50%"},
        {"downloading", 3 * mb, 2 * mb, "3,0 MB de 2,0 MB", "100%"},
        {"downloading", 5, 0, std::nullopt, std::nullopt},
        {"downloading", 5, std::nullopt, std::nullopt, std::nullopt},
        {"verifying", 5, 10, std::nullopt, std::nullopt},
    };
    for (const Download& d : downloads) {
        RemoteSupportState state;
        state.step = d.step;
        state.received = d.received;
        state.total = d.total;
        const auto line = remote_texts::downloadLine(state);
        // A missing line is compared as an empty optional, so a case that expects none fails if
        // any text appears, even an empty one.
        EXPECT_EQ(line ? std::optional<QString>(line->sizes) : std::nullopt, d.sizes);
        EXPECT_EQ(line ? std::optional<QString>(line->percent) : std::nullopt, d.percent);
    }
}

// The normal path: the ID is read without help, the request waits, and the first status answer
// within 3 s ends it. The false in the status says that no contact is known, which plays no part
// once the request is accepted.
TEST_F(RemoteSupportDialogTest, TheReadIdEndsAcceptedWithTheIdGrouped) {
    script.status = [] { return RemoteSupportSteps::Status{false, QStringLiteral("accepted")}; };
    open();
    EXPECT_EQ(stage(), Stage::waiting);
    EXPECT_EQ(text("remoteSupportCaseLine"), "Número de caso: #0007");
    EXPECT_EQ(text("remoteSupportTitle"), "Buscando un técnico disponible…");
    EXPECT_EQ(host->top()->accessibleName(), "Asistencia remota");
    // A click outside must not close the dialog and so end a request that is still running.
    EXPECT_FALSE(host->top()->options().barrierDismissible);
    advance(3s);
    ASSERT_EQ(stage(), Stage::sent);
    EXPECT_EQ(text("remoteSupportSentId"), "123 456 789 0");
    EXPECT_EQ(text("remoteSupportTitle"), "Un técnico se conectará en breve");
    EXPECT_EQ(find<QWidget>("remoteSupportSidePanel")->property("title").toString(), "Listo");
    click("remoteSupportUnderstood");
    EXPECT_TRUE(closed);
    EXPECT_EQ(host->count(), 0);
}

// A failure to read the ID is no error stage: the dialog asks for the ID and shows the exception's
// own message as the explanation.
TEST_F(RemoteSupportDialogTest, TheManualFieldTakesDigitsAndBlanksAndSendsWithoutBlanks) {
    script.prepare = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) -> QString {
        throw SupportException(RemoteSupportService::kNoId);
    };
    open();
    ASSERT_EQ(stage(), Stage::manualId);
    EXPECT_EQ(text("remoteSupportTitle"), "Ingrese el ID de RustDesk");
    EXPECT_EQ(text("remoteSupportText"), RemoteSupportService::kNoId);
    auto* field = find<QLineEdit>("remoteSupportIdField");
    auto* send = find<QPushButton>("remoteSupportSend");
    ASSERT_TRUE(field && send);
    struct Typed {
        const char* keys;
        const char* shown;
        bool enabled;
    };
    // Sending needs six digits, and blanks do not count: "1 2 3 4 5" is nine characters but five
    // digits, so the button stays off, while "1 23 4 5 6" reaches six. Letters and hyphens are
    // dropped as they are typed, which turns "123-456" into "123456".
    for (const Typed t : {Typed{"12ab3", "123", false}, Typed{"1 2 3 4 5", "1 2 3 4 5", false},
                          Typed{"1 23 4 5 6", "1 23 4 5 6", true}, Typed{"123-456", "123456", true}}) {
        field->clear();
        // Typed key by key, since the field's filtering of single keystrokes is what is being
        // checked.
        QTest::keyClicks(field, t.keys);
        EXPECT_EQ(field->text(), t.shown) << t.keys;
        EXPECT_EQ(send->isEnabled(), t.enabled) << t.keys;
    }
    field->setText(QStringLiteral("1 23 4 5 6"));
    click("remoteSupportSend");
    // Comparing the filtered list as a whole also proves that a single request was sent. The
    // blanks shown in the field are gone from the ID.
    EXPECT_EQ(script.calls.filter("send:"), QStringList{"send:chat-9|||123456"});
    EXPECT_EQ(stage(), Stage::waiting);
}

// A blocked installation leads to the same stage as a missing ID, but with other contents: a
// notice, three steps to follow by hand and the cause as technical detail. The server settings
// come from the script's config and must be set before open().
TEST_F(RemoteSupportDialogTest, PlanBShowsItsStepsAndTheServerToCopy) {
    script.prepare = [](const VerifiedDownload::Progress&, const RemoteSupportSteps::Stage&) -> QString {
        throw SupportException(RemoteSupportService::kBlocked);
    };
    script.config.host = QStringLiteral("soporte.tolvano.cr");
    script.config.key = QStringLiteral("Hq3Vn8Rz2Lw6Dk0Mf4Tx9Bc1Pj5Gs7Ya2Ue8Io3Nh6K=");
    open();
    ASSERT_EQ(stage(), Stage::manualId);
    EXPECT_EQ(text("remoteSupportTitle"), "Instalación de RustDesk");
    EXPECT_TRUE(find<QWidget>("remoteSupportFallbackNotice"));
    for (const char* step : {"remoteSupportStep1", "remoteSupportStep2", "remoteSupportStep3"})
        EXPECT_TRUE(find<QWidget>(step)) << step;
    EXPECT_EQ(text("remoteSupportTechnicalDetail"), "Detalle técnico: " + RemoteSupportService::kBlocked);
    auto* hostRow = find<QWidget>("remoteSupportCopyHost");
    ASSERT_TRUE(hostRow);
    // The button is searched for inside the host row, because its object name is not tied to that
    // row. The copied text is the bare host, without its label.
    QTest::mouseClick(hostRow->findChild<QAbstractButton*>("copyButton"), Qt::LeftButton);
    EXPECT_EQ(clipboard.copied, QStringList{"soporte.tolvano.cr"});
    EXPECT_EQ(toast->text(), "Servidor de ID copiado");
}

// The status answer says whether the server already has a contact. If it does, the field is left
// out; if not, the user can leave one, and the first attempt is made to fail.
TEST_F(RemoteSupportDialogTest, TheMissedStageAsksForAContactOnlyWhenNoneIsKnown) {
    for (const bool serverHasContact : {true, false}) {
        SCOPED_TRACE(serverHasContact);
        // One script serves both rounds, so the calls are cleared to make the count at the end
        // belong to the current round.
        script.calls.clear();
        script.status = [serverHasContact] {
            return RemoteSupportSteps::Status{serverHasContact, QStringLiteral("missed")};
        };
        script.contact = [](const QString&) {
            throw SupportException(QStringLiteral("No se pudieron enviar sus datos. Por favor, intente nuevamente."));
        };
        open();
        advance(3s);
        ASSERT_EQ(stage(), Stage::missed);
        EXPECT_EQ(text("remoteSupportTitle"), "En este momento no hay técnicos disponibles");
        EXPECT_EQ(find<QLineEdit>("remoteSupportContactField") != nullptr, !serverHasContact);
        if (!serverHasContact) {
            find<QLineEdit>("remoteSupportContactField")->setText(QStringLiteral("ana@correo.cr"));
            click("remoteSupportSendContact");
            EXPECT_EQ(text("remoteSupportFollowUpError"),
                      "No se pudieron enviar sus datos. Por favor, intente nuevamente.");
            // After a failure the typed contact stays and the button is enabled again, so the user
            // can retry without typing anew.
            EXPECT_EQ(find<QLineEdit>("remoteSupportContactField")->text(), "ana@correo.cr");
            EXPECT_TRUE(find<QPushButton>("remoteSupportSendContact")->isEnabled());
            script.contact = [](const QString&) {};
            click("remoteSupportSendContact");
            EXPECT_FALSE(find<QLineEdit>("remoteSupportContactField"));
            EXPECT_TRUE(text("remoteSupportText").startsWith("Gracias. Hemos registrado sus datos"));
            // Two calls: the one that failed and the one that went through, both with the same
            // contact.
            EXPECT_EQ(script.count("contact:srv-1|ana@correo.cr"), 2);
        }
        click("remoteSupportClose");
        EXPECT_TRUE(closed);
    }
}

// A request that cannot be sent stops at the error stage, which leaves two ways on: a prepared
// chat message or another try.
TEST_F(RemoteSupportDialogTest, TheErrorStageOffersWhatsappAndRetry) {
    script.receipt = []() -> RemoteSupportSteps::Receipt {
        throw SupportException(QStringLiteral("No se pudo enviar la solicitud."));
    };
    open();
    ASSERT_EQ(stage(), Stage::error);
    EXPECT_EQ(text("remoteSupportText"), "No se pudo enviar la solicitud.");
    click("remoteSupportWhatsapp");
    ASSERT_EQ(launcher->opened.size(), 1);
    // Decoded before comparing, so the check is on the readable message and does not depend on how
    // blanks are encoded.
    EXPECT_EQ(launcher->opened[0].query(QUrl::FullyDecoded), "text=Hola, necesito asistencia con Tolvano POS.");
    // The answer is replaced before the click, because the retry runs at once.
    script.receipt = [] { return RemoteSupportSteps::Receipt{QStringLiteral("srv-3"), 12345}; };
    click("remoteSupportRetry");
    EXPECT_EQ(stage(), Stage::waiting);
    EXPECT_EQ(text("remoteSupportCaseLine"), "Número de caso: #12345");
    // The retry goes back to loading the configuration, not just to the failed request, hence two
    // loads.
    EXPECT_EQ(script.count("loadConfig"), 2);
}

// 12897485 of 25899827 bytes is 12,3 of 24,7 MB and rounds to 50 %. A total of zero is present but
// useless, so both labels are missing while the progress bar stays.
TEST_F(RemoteSupportDialogTest, TheDownloadShowsItsSizesOnlyWithAKnownTotal) {
    for (const std::optional<qint64> total : {std::optional<qint64>(25899827), std::optional<qint64>(0)}) {
        // Holds the preparation open for 10 s, so the dialog is still in this stage when it is
        // read.
        script.prepareTakes = 10s;
        script.prepare = [total](const VerifiedDownload::Progress& progress, const RemoteSupportSteps::Stage& step) {
            step(QStringLiteral("downloading"));
            progress(12897485, total);
            return QStringLiteral("123456");
        };
        open();
        EXPECT_EQ(stage(), Stage::preparing);
        EXPECT_EQ(text("remoteSupportTitle"), "Descargando RustDesk…");
        EXPECT_EQ(text("remoteSupportDownloadSizes"), *total ? "12,3 MB de 24,7 MB" : "(none)");
        EXPECT_EQ(text("remoteSupportDownloadPercent"), *total ? "50%" : "(none)");
        EXPECT_TRUE(find<QWidget>("remoteSupportProgress"));
        EXPECT_FALSE(find<QPushButton>("remoteSupportClose"));  // it cannot close while preparing
        // Closed through the host, since the dialog offers no button for it here; the next round
        // needs it gone.
        host->closeAll();
        settle();
    }
}

TEST_F(RemoteSupportDialogTest, ClosingWhileWaitingStopsThePolling) {
    script.statusTakes = 2s;
    open();
    advance(3500ms);
    EXPECT_EQ(script.count("status:"), 1);
    click("remoteSupportClose");
    EXPECT_TRUE(closed);
    advance(20s);
    EXPECT_EQ(script.count("status:"), 1);
}

// The side panel has a fixed width of 240 beside the contents, or a fixed height of 130 above
// them. In both layouts the dialog may take at most 92 % of the window's height, here 736 of 800.
TEST_F(RemoteSupportDialogTest, TheNarrowDialogPutsItsPanelOnTop) {
    for (const int width : {1280, 560}) {
        open(width);
        auto* side = find<QWidget>("remoteSupportSidePanel");
        ASSERT_TRUE(side);
        // The branch follows the dialog's own limit, so each width is checked against the layout
        // that the dialog should choose for it.
        if (width >= RemoteSupportDialog::kWideFrom) {
            EXPECT_EQ(side->width(), 240);
            EXPECT_LE(dialog->width(), 900);
        } else {
            EXPECT_EQ(side->height(), 130);
            EXPECT_LE(dialog->width(), 480);
        }
        EXPECT_LE(dialog->height(), int(800 * 0.92));
        host->closeAll();
        settle();
    }
}

}  // namespace
