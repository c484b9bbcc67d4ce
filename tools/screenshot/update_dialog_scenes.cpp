// Every stage of the update dialog over a scripted update service on manual
// time, so that each stage can be reached at once.

#include "scenes.h"

#include "infrastructure/services/support/update_exception.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/screens/update/update_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "support/fakes/scripted_update_service.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Holds the manual timers, the scripted service and the exit recorder that are passed to the
// update dialog. scene() prepares the script, open() shows the dialog over it, and reach() or
// settled() tells when it can be captured. The timers come first because the other two members are
// built on them.
struct UpdateWorld {
    ManualTimers timers;
    ScriptedUpdateService script{timers};
    ExitRecorder exits{timers};
};

// Created on first use and never deleted, so dialogs can keep using its members until the process
// ends. It is shared by all update scenes.
UpdateWorld& world() {
    static UpdateWorld* made = new UpdateWorld;
    return *made;
}

QPointer<UpdateDialog> shownDialog;

// The sample update, by default an optional one for the installer channel. The version, date and
// size are fixed, so the dialog shows the same values on every run.
AvailableUpdate offered(UpdateChannel channel = UpdateChannel::installer, bool mandatory = false) {
    AvailableUpdate update;
    update.version = QStringLiteral("1.6.0");
    update.mandatory = mandatory;
    update.releasedAt = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    update.downloadUrl = QStringLiteral("https://tolvano.example/TolvanoPOS_1.6.0.exe");
    // The scripted reports below use this same number as their total. Change them together, or the
    // progress will no longer match the offered size.
    update.sizeBytes = 48'758'374;
    update.highlights = {QStringLiteral("Cierres de caja más rápidos, con el conteo por método de pago."),
                         QStringLiteral("Nuevo reporte de utilidad por producto."),
                         QStringLiteral("Respaldo automático al salir del programa."),
                         QStringLiteral("Correcciones en la impresión de tiquetes de 58 mm.")};
    update.channel = channel;
    return update;
}

// The update is captured by value in the timer, since the parameter is gone by the time the dialog
// opens.
void open(QWidget& window, AvailableUpdate update) {
    auto* back = new QWidget(&window);
    back->setObjectName(QStringLiteral("updateScenePage"));
    back->setAttribute(Qt::WA_StyledBackground);
    back->setStyleSheet(QStringLiteral("#updateScenePage { background: %1; }").arg(look::surface(back).name()));
    window.layout()->addWidget(back);
    new DialogHost(nullptr, &window);
    QTimer::singleShot(0, &window, [&window, update] {
        UpdateWorld& w = world();
        (void)UpdateDialog::showIfAvailable(&window, update, w.script, w.timers, w.exits);
        // A second zero timer gives work queued by showIfAvailable() a turn to run before the
        // dialog is looked up. Until then the pointer is null and the checks answer false.
        QTimer::singleShot(
            0, &window, [&window] { shownDialog = window.findChild<UpdateDialog*>(QStringLiteral("updateDialog")); });
    });
}

// True once the dialog exists and no outgoing stage is still fading, so that a capture does not
// show two stages mixed.
bool settled(const QPointer<UpdateDialog>& dialog) {
    return dialog && !dialog->findChild<QWidget*>(QStringLiteral("updateFadingStage"));
}

// Presses "Actualizar ahora" once, then moves manual time on a little at
// every look until the stage (and its fade) shows.
std::function<bool()> reach(UpdateStage stage, std::function<bool(const UpdateDialogState&)> also = {}) {
    return [stage, also] {
        if (!shownDialog) return false;
        const UpdateDialogState& state = shownDialog->flow().state();
        // Once the stage matches, manual time stops moving and only the fade is waited for, so a
        // short stage cannot slip past. A match that fails the extra condition goes on to the time
        // step below.
        if (state.stage == stage && (!also || also(state))) return settled(shownDialog);
        // A look that finds the offer presses the button and returns. Time moves only after the
        // dialog has left the offer.
        if (state.stage == UpdateStage::offer) {
            if (auto* go = shownDialog->findChild<QPushButton*>(QStringLiteral("updatePrimary"))) go->click();
            return false;
        }
        world().timers.advance(50ms);
        return false;
    };
}

using Script = std::function<void(ScriptedUpdateService&)>;

Scene scene(const char* name, const char* description, AvailableUpdate update, Script script,
            std::function<bool()> ready) {
    return {QLatin1String(name), QLatin1String(description),
            [update, script](QWidget& window) {
                ScriptedUpdateService& s = world().script;
                // The script is shared, so these three are put back before the scene's own script
                // runs. For example, used = 2 from the last postponement scene becomes 0 again for
                // the next one.
                s.skippable = true;
                s.used = 0;
                s.failedBefore = false;
                // Scenes that need no changes pass an empty function, and calling that would
                // throw.
                if (script) script(s);
                open(window, update);
            },
            std::move(ready)};
}

}  // namespace

// The offer scenes wait only for the dialog to settle. The later ones use reach(), which presses
// the button and drives the download.
std::vector<Scene> updateDialogScenes() {
    using S = UpdateStage;
    std::vector<Scene> list;
    list.push_back(scene("update:offer", "the update offer with two postponements left", offered(), {},
                         [] { return settled(shownDialog); }));
    list.push_back(scene(
        "update:offer-last", "the update offer, the last postponement", offered(),
        [](ScriptedUpdateService& s) { s.used = 2; }, [] { return settled(shownDialog); }));
    list.push_back(scene(
        "update:offer-mandatory", "a mandatory update: only updating is offered",
        offered(UpdateChannel::installer, true), [](ScriptedUpdateService& s) { s.skippable = false; },
        [] { return settled(shownDialog); }));
    list.push_back(scene(
        "update:offer-failed", "the offer after an installation that did not take",
        offered(UpdateChannel::installer, true), [](ScriptedUpdateService& s) { s.failedBefore = true; },
        [] { return settled(shownDialog); }));
    list.push_back(scene("update:offer-store", "the offer for a store installation", offered(UpdateChannel::store), {},
                         [] { return settled(shownDialog); }));
    list.push_back(scene(
        "update:downloading", "the download at 40 %", offered(),
        [](ScriptedUpdateService& s) {
            // 19,503,349 of 48,758,374 bytes is 40 %. The first report has zero bytes received, so
            // the received > 0 check waits for the second.
            s.reports = {{0, 48'758'374}, {19'503'349, 48'758'374}};
            // With looks of 50 ms, verification cannot end in practice, so the download stays on
            // screen.
            s.verifyTakes = 24h;
        },
        reach(S::downloading, [](const UpdateDialogState& st) { return st.received > 0; })));
    list.push_back(scene(
        "update:downloading-unknown", "a download whose size is not known",
        [] {
            AvailableUpdate update = offered();
            update.sizeBytes = std::nullopt;
            return update;
        }(),
        [](ScriptedUpdateService& s) {
            s.reports = {{0, std::nullopt}, {13'107'200, std::nullopt}};
            s.verifyTakes = 24h;
        },
        reach(S::downloading, [](const UpdateDialogState& st) { return st.received > 0; })));
    list.push_back(scene(
        "update:verifying", "the last byte arrived: verifying", offered(),
        [](ScriptedUpdateService& s) {
            s.reports = {{48'758'374, 48'758'374}};
            // Verifying is a flag inside the downloading stage, so the check asks for both. The
            // long duration keeps the flag set.
            s.verifyTakes = 24h;
        },
        reach(S::downloading, [](const UpdateDialogState& st) { return st.verifying; })));
    list.push_back(scene(
        "update:installing", "the installer starting", offered(),
        [](ScriptedUpdateService& s) {
            s.reports = {{48'758'374, 48'758'374}};
            // Verification takes no time, so the flow goes straight on to launching the installer.
            s.verifyTakes = 0ms;
        },
        reach(S::installing)));
    list.push_back(scene(
        "update:error", "the permission was refused", offered(),
        [](ScriptedUpdateService& s) {
            s.reports = {{48'758'374, 48'758'374}};
            s.verifyTakes = 0ms;
            // The download and the verification succeed as in the installing scene. The refused
            // launch alone leads to the error stage.
            s.launch = [](const QString&) { return false; };
        },
        reach(S::error)));
    return list;
}
