// The update dialog over a scripted update service on manual time: the
// postponement notice and buttons for each case, a dialog that only its own
// buttons close, the download's progress and verification, the failures and
// "Reintentar", the store path and the exit after the installer has started.

#include "presentation/screens/update/update_dialog.h"

#include "core/format/locale_format.h"
#include "core/manual_timers.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/support/update_exception.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/support/update_providers.h"
#include "presentation/screens/update/update_dialog_texts.h"
#include "support/fakes/scripted_update_service.h"

#include "presentation/staged_dialog_test_base.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace std::chrono_literals;
namespace update_texts = update_dialog_texts;

namespace {

// The size is 2.5 × 1,048,576 bytes, which the info line prints as "2,5 MB". Several tests spell
// out this version, date and size in their expected texts, so a change here has to be carried into
// them. Without arguments the offer is an optional one through the installer channel.
AvailableUpdate offered(UpdateChannel channel = UpdateChannel::installer, bool mandatory = false) {
    AvailableUpdate update;
    update.version = QStringLiteral("1.6.0");
    update.mandatory = mandatory;
    update.releasedAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    update.downloadUrl = QStringLiteral("https://tolvano.example/TolvanoPOS_1.6.0.exe");
    update.sha256 = QStringLiteral("ab");
    update.sizeBytes = 2'621'440;
    update.highlights = {QStringLiteral("Cierres más rápidos"), QStringLiteral("Nuevo reporte de utilidad"),
                         QStringLiteral("Correcciones")};
    update.channel = channel;
    return update;
}

class UpdateDialogTest : public StagedDialogTestBase {
protected:
    // The providers are overridden before a test opens a dialog, so the dependencies the dialog
    // takes from the context are the fixture's own manual timers, scripted service and exit
    // recorder. They are lent as borrowed, because the fixture holds them as members.
    UpdateDialogTest() {
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(updateStepsProvider,
                         [this](AppContext&) { return AppContext::borrowed<UpdateSteps>(script); });
        context.override(appTerminatorProvider,
                         [this](AppContext&) { return AppContext::borrowed<AppTerminator>(exits); });
        _window = &window;
        new QVBoxLayout(&window);
        host = new DialogHost(nullptr, &window);
        window.resize(1280, 800);
        window.show();
    }
    // This body runs before the members are destroyed. Closing the dialogs and then spending five
    // seconds of manual time lets pending work finish against objects that still exist.
    ~UpdateDialogTest() override {
        host->closeAll();
        settle();
        advance(5s);  // calls still on their way end while the script is alive
    }

    // Sets the window's size first, because the dialog picks its layout from the room it has. The
    // task from runDialog is dropped on purpose: a QCoro task starts at once and goes on by
    // itself, and `closed` tells when it ended. A failed ASSERT here returns from this helper, not
    // from the test that called it.
    void open(AvailableUpdate update = offered(), int width = 1280) {
        window.resize(width, 800);
        closed = false;
        (void)runDialog(std::move(update));
        settle();
        dialog = window.findChild<UpdateDialog*>(QStringLiteral("updateDialog"));
        ASSERT_TRUE(dialog);
    }
    // `closed` turns true once the dialog's own task has finished, so it stands for the caller
    // getting control back and not just for a widget being hidden. The offer is taken by value,
    // since the coroutine can outlive the call that started it.
    QCoro::Task<void> runDialog(AvailableUpdate update) {
        QCoro::Task<void> showing = UpdateDialog::showIfAvailable(&window, updateDialogDeps(context), update);
        co_await std::move(showing);
        closed = true;
    }
    // Time moves in steps of 50 ms with the event loop settled after each, so a continuation woken
    // in one step can start its next wait from that moment. One big jump would start such a wait
    // only at the end of the span. A span that is no multiple of 50 is rounded up: 120 ms spends
    // 150.
    void advance(std::chrono::milliseconds span) {
        for (auto spent = 0ms; spent < span; spent += 50ms) {
            timers.advance(50ms);
            settle();
        }
    }
    // Reads through the pointer that open() stored, so it needs a dialog that is still there.
    UpdateStage stage() const { return dialog->flow().state().stage; }
    // Qt shows a busy bar when minimum and maximum are both 0. A missing bar counts as not
    // running.
    bool running(const QProgressBar* bar) const { return bar && bar->minimum() == 0 && bar->maximum() == 0; }

    // The timers come first because the script and the recorder are built on them; destruction in
    // reverse order then removes those two before the clock they use.
    ManualTimers timers;
    ScriptedUpdateService script{timers};
    ExitRecorder exits{timers};
    AppContext context;
    QWidget window;
    DialogHost* host = nullptr;
    UpdateDialog* dialog = nullptr;
    bool closed = false;
};

// The table fixes which rule wins. The store row and the failed-before row are both mandatory with
// three postponements used, and still offer a way out, while the plain mandatory row has used none
// and offers no second button. The first four rows walk the count upwards: with none used, two
// more remain after this one; with two used, this is the last.
TEST_F(UpdateDialogTest, TheNoticeAndTheButtonsFollowThePolicy) {
    struct Case {
        const char* name;
        UpdateChannel channel;
        bool mandatory, skippable, failedBefore;
        int used;
        update_texts::Tone tone;
        QString notice;
        QString secondary;  // "(none)": no secondary button
        QString primary;
    };
    const QString update = QStringLiteral("Actualizar ahora");
    const QString later = QStringLiteral("Ahora no");
    const Case cases[] = {
        {"none used", UpdateChannel::installer, false, true, false, 0, update_texts::Tone::warning,
         "Puedes posponerla 2 veces más. A la 4.ª apertura la actualización será obligatoria.", later, update},
        {"one used", UpdateChannel::installer, false, true, false, 1, update_texts::Tone::warning,
         "Puedes posponerla 1 vez más. A la 4.ª apertura la actualización será obligatoria.", later, update},
        {"two used", UpdateChannel::installer, false, true, false, 2, update_texts::Tone::warning,
         "Esta es la última vez que puedes posponerla: en la próxima apertura la actualización será obligatoria.",
         later, update},
        {"three used", UpdateChannel::installer, false, false, false, 3, update_texts::Tone::error,
         "Ya pospusiste esta actualización 3 veces. Para seguir usando Tolvano es necesario actualizar.", "(none)",
         update},
        {"store", UpdateChannel::store, true, true, false, 3, update_texts::Tone::primary,
         "Microsoft Store instala la actualización automáticamente; también puedes abrirla para actualizar ya.", later,
         "Abrir Microsoft Store"},
        {"failed before", UpdateChannel::installer, true, true, true, 3, update_texts::Tone::warning,
         "La vez anterior la actualización no se pudo instalar en este equipo. Puede seguir usando esta versión y "
         "volver a intentarlo cuando quiera.",
         "Continuar por ahora", update},
        {"mandatory", UpdateChannel::installer, true, false, false, 0, update_texts::Tone::error,
         "Esta actualización es obligatoria porque incluye correcciones importantes.", "(none)", update},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is scripted before the dialog opens, so its answers already belong to this
        // case when the dialog asks. All three values are set on every pass because the script is
        // shared by the whole table.
        script.skippable = c.skippable;
        script.failedBefore = c.failedBefore;
        script.used = c.used;
        open(offered(c.channel, c.mandatory));
        EXPECT_EQ(text("updateNoticeText"), c.notice);
        // The tone is kept on the widget as a dynamic property holding the enum's number, hence
        // the cast on the expected side.
        EXPECT_EQ(find<QWidget>("updateNotice")->property("tone").toInt(), int(c.tone));
        auto* secondary = find<QPushButton>("updateSecondary");
        // A button that was not built is turned into the same "(none)" the table uses, so one
        // comparison covers both its absence and its label.
        EXPECT_EQ(secondary ? secondary->text() : QStringLiteral("(none)"), c.secondary);
        EXPECT_EQ(find<QPushButton>("updatePrimary")->text(), c.primary);
        // The old dialog has to be gone before the next pass: open() looks it up by object name
        // and could otherwise find the previous case's.
        host->closeAll();
        settle();
    }
}

// A mandatory offer that cannot be skipped is the strictest case. The click at (3, 3) lands in the
// corner of the layer, outside the centred panel, and so on the barrier.
TEST_F(UpdateDialogTest, NeitherEscapeNorTheBarrierClosesIt) {
    script.skippable = false;
    open(offered(UpdateChannel::installer, true));
    DialogLayer* layer = host->top();
    ASSERT_TRUE(layer);
    QTest::keyClick(layer, Qt::Key_Escape);
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
    settle();
    EXPECT_EQ(host->count(), 1);
    EXPECT_FALSE(closed);
}

TEST_F(UpdateDialogTest, AnOfferShowsItsLineAndHighlightsAndLaterClosesWithOnePostponement) {
    open();
    EXPECT_EQ(text("updateDialogTitle"), QStringLiteral("¡Hay una nueva versión de Tolvano!"));
    EXPECT_EQ(text("updateInfoLine"), QStringLiteral("Versión 1.6.0 · publicada el 5 de marzo · 2,5 MB"));
    int highlights = 0;
    // A label without the property yields an invalid variant, which converts to false and adds 0;
    // the sum is the number of highlight labels, one for each of the three entries in the offer.
    for (QLabel* label : dialog->findChildren<QLabel*>()) highlights += label->property("highlight").toBool();
    EXPECT_EQ(highlights, 3);
    click("updateSecondary");
    EXPECT_TRUE(closed);
    EXPECT_EQ(script.count("skip:1.6.0"), 1);
    EXPECT_EQ(script.count("download:"), 0);
}

// Both sources of a total are removed: the reports carry none, and the offer's own size is cleared
// so that it cannot stand in for one.
TEST_F(UpdateDialogTest, ADownloadWithoutATotalRunsTheBarAndShowsOnlyMegabytes) {
    script.reports = {{0, std::nullopt}, {1'048'576, std::nullopt}, {2'621'440, std::nullopt}};
    AvailableUpdate update = offered();
    update.sizeBytes = std::nullopt;
    open(update);
    click("updatePrimary");
    EXPECT_EQ(stage(), UpdateStage::downloading);
    // After 200 ms the second report is the latest, 1,048,576 bytes or exactly "1,0 MB". Without a
    // total there is nothing to take a share of, so the percentage label is absent and the bar
    // runs.
    advance(200ms);
    EXPECT_EQ(text("updateDialogTitle"), QStringLiteral("Descargando la versión 1.6.0…"));
    EXPECT_EQ(text("updateSizes"), QStringLiteral("1,0 MB"));
    EXPECT_FALSE(find<QLabel>("updatePercent"));
    EXPECT_TRUE(running(find<QProgressBar>("updateProgress")));
}

TEST_F(UpdateDialogTest, TheLastByteTurnsTheTitleToVerifying) {
    // The long check holds the flow in the verifying phase. Without it the last assertions could
    // find the installer already launched.
    script.verifyTakes = 1s;
    open();
    click("updatePrimary");
    advance(200ms);
    EXPECT_EQ(text("updateSizes"), QStringLiteral("1,0 MB de 2,5 MB"));
    // 1.0 of 2.5 MB is 40%. With a total known, the bar has a real range and no longer counts as
    // running.
    EXPECT_EQ(text("updatePercent"), QStringLiteral("40%"));
    EXPECT_FALSE(running(find<QProgressBar>("updateProgress")));
    EXPECT_EQ(text("updateDialogText"), QStringLiteral("No cierres Tolvano. Tus datos se conservan."));
    // These 100 ms bring the last report. The amount left to wait is now unknown, so the bar goes
    // back to its busy form, and the launch has to wait until the check ends.
    advance(100ms);
    EXPECT_EQ(text("updateDialogTitle"), QStringLiteral("Verificando el archivo…"));
    EXPECT_EQ(text("updateDialogText"), QStringLiteral("Comprobamos que la descarga esté completa y sea segura."));
    EXPECT_TRUE(running(find<QProgressBar>("updateProgress")));
    EXPECT_EQ(script.count("launch:"), 0);
}

TEST_F(UpdateDialogTest, AStartedInstallerEndsTheProgramWithCodeZeroAfterOnePointTwoSeconds) {
    // -1 marks an installer that was not launched, which the ASSERT_GE below catches before the
    // value is used for the exit time.
    std::int64_t launchedAt = -1;
    script.launch = [this, &launchedAt](const QString&) {
        launchedAt = timers.elapsed();
        return true;
    };
    open();
    click("updatePrimary");
    advance(400ms);
    ASSERT_GE(launchedAt, 0);
    EXPECT_EQ(stage(), UpdateStage::installing);
    EXPECT_EQ(text("updateDialogTitle"), QStringLiteral("Instalando la versión 1.6.0…"));
    // The attempt is on record before the installer runs.
    EXPECT_EQ(script.calls.mid(script.calls.indexOf("attempt:1.6.0"), 2),
              QStringList({"attempt:1.6.0", "launch:/tmp/updates/TolvanoPOS_1.6.0"}));
    // This brings the time spent to 1500 ms, and the next step to 1700 ms. A launch at 350 ms, for
    // instance, would make the exit due at 1550 ms, between the two checks.
    advance(1100ms);
    EXPECT_TRUE(exits.exits.empty());
    advance(200ms);
    ASSERT_EQ(exits.exits.size(), 1u);
    EXPECT_EQ(exits.exits[0].code, 0);
    // The delay counts from the launch and not from the first click, so the recorded time is
    // compared with the launch time itself.
    EXPECT_EQ(exits.exits[0].atMs, launchedAt + 1200);
}

// The rows cover two places where an update can fail, getting the file and launching it. A launch
// that returns false gives the permission text, an UpdateException shows its own message, and
// another exception is replaced by the general text, so "disco" does not reach the user.
TEST_F(UpdateDialogTest, FailuresShowTheirTextAndRetryDownloadsAgain) {
    struct Case {
        const char* name;
        std::function<bool(const QString&)> launch;
        std::function<QString()> file;
        QString shown;
    };
    const Case cases[] = {
        {"a refused permission", [](const QString&) { return false; }, {}, UpdateFlow::kPermissionText},
        {"not an installer for this system",
         [](const QString&) -> bool {
             throw UpdateException(QStringLiteral("Este instalador no es para este sistema."));
         },
         {},
         QStringLiteral("Este instalador no es para este sistema.")},
        {"a failed download",
         {},
         []() -> QString { throw UpdateException(QStringLiteral("Revisa tu conexión a internet.")); },
         QStringLiteral("Revisa tu conexión a internet.")},
        {"anything else", {}, []() -> QString { throw std::runtime_error("disco"); }, UpdateFlow::kGeneralText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call list is emptied for each case, since the count of two downloads below must hold
        // for this case alone.
        script.calls.clear();
        // A row without a handler gets one that succeeds. Assigning both each time also removes
        // the failing handler of the row before, which would otherwise decide the result.
        script.launch = c.launch ? c.launch : [](const QString&) { return true; };
        script.file = c.file ? c.file : [] { return QStringLiteral("/tmp/updates/TolvanoPOS_1.6.0"); };
        open();
        click("updatePrimary");
        advance(500ms);
        ASSERT_EQ(stage(), UpdateStage::error);
        EXPECT_EQ(text("updateDialogTitle"), QStringLiteral("No se pudo actualizar"));
        EXPECT_EQ(text("updateErrorText"), c.shown);
        EXPECT_TRUE(find<QPushButton>("updateContinue"));
        click("updateRetry");
        EXPECT_EQ(stage(), UpdateStage::downloading);
        // One download from the first attempt and one from the retry: retrying starts over with a
        // new file.
        EXPECT_EQ(script.count("download:"), 2);
        // The script has not changed, so the second attempt fails as well and brings the error
        // page back with its "updateContinue" button. Leaving through it must not use up a
        // postponement.
        advance(500ms);
        click("updateContinue");
        EXPECT_TRUE(closed);
        EXPECT_EQ(script.count("skip:"), 0);
    }
    EXPECT_TRUE(exits.exits.empty());
}

TEST_F(UpdateDialogTest, TheStoreOpensAndTheOfferStays) {
    open(offered(UpdateChannel::store));
    // The offer still carries its size, but the store channel leaves it out of the line: the
    // program downloads nothing itself here.
    EXPECT_EQ(text("updateInfoLine"), QStringLiteral("Versión 1.6.0 · publicada el 5 de marzo"));
    click("updatePrimary");
    EXPECT_EQ(script.count("store"), 1);
    // Opening the store does not end the flow. The dialog remains at the offer, so the user can
    // still close it with the second button.
    EXPECT_EQ(stage(), UpdateStage::offer);
    EXPECT_EQ(script.count("download:"), 0);
    click("updateSecondary");
    EXPECT_TRUE(closed);
}

// The two layouts fix different sides of the panel: beside the content its width is constant,
// above the content its height is.
TEST_F(UpdateDialogTest, WideWindowsPutThePanelBesideNarrowOnesAbove) {
    struct Case {
        int width;
        bool wide;
        bool twoColumns;
    };
    for (const Case c : {Case{1280, true, true}, Case{560, false, false}}) {
        SCOPED_TRACE(c.width);
        open(offered(), c.width);
        // The extra round lets the layout finish, because the sizes below are read from the real
        // geometry.
        settle();
        EXPECT_EQ(dialog->isWide(), c.wide);
        EXPECT_LE(dialog->width(), c.wide ? UpdateDialog::kWideMaxWidth : UpdateDialog::kNarrowMaxWidth);
        QWidget* side = dialog->findChild<QWidget*>(QStringLiteral("updateSidePanel"));
        if (c.wide) {
            EXPECT_EQ(side->width(), UpdateDialog::kSideWidth);
        } else {
            EXPECT_EQ(side->height(), UpdateDialog::kSideHeight);
        }
        EXPECT_EQ(find<QWidget>("updateHighlights")->property("twoColumns").toBool(), c.twoColumns);
        host->closeAll();
        settle();
    }
}

// A megabyte is 1,048,576 bytes and there is no step up to gigabytes: 1,610,612,736 / 1,048,576
// gives 1536. The second table counts what remains after the current postponement: 0 used leaves
// 2, and 2 used leaves 0. Counts outside the usual range are held in bounds, so 7 gives 0 and -4
// gives 3.
TEST(UpdateDialogTexts, SizesInMegabytesAndThePostponementsLeft) {
    EXPECT_EQ(LocaleFormat::megabytes(2'621'440), QStringLiteral("2,5 MB"));
    EXPECT_EQ(LocaleFormat::megabytes(0), QStringLiteral("0,0 MB"));
    EXPECT_EQ(LocaleFormat::megabytes(1'610'612'736), QStringLiteral("1536,0 MB"));
    for (const auto& [used, left] : {std::pair{0, 2}, {1, 1}, {2, 0}, {3, 0}, {7, 0}, {-4, 3}}) {
        SCOPED_TRACE(used);
        EXPECT_EQ(UpdateOffer::skipsLeftAfter(used), left);
    }
}

}  // namespace
