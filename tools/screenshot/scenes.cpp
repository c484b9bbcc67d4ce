/*
 * Builds the list of named scenes that the screenshot tool can render: one for each route of the
 * app, then dialogs, widgets and overlays, then the groups that the other scene functions return.
 * A scene is a name with a closure, so making the list opens no page here; the widgets come when a
 * scene's build is called with its window. Most builders here start with rootAt, which puts a
 * whole app root on a location into the window, and then open something over it. The list is made
 * on the first call of scenes() and kept, so its references stay valid until the program ends.
 */
#include "scenes.h"

#include "config/navigation/fixed_permission_check.h"
#include "config/router/app_router.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"
#include "presentation/app_root.h"
#include "presentation/app_routes.h"
#include "presentation/layouts/router_view.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/overlay_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/screens/onboarding/tour_spotlight_barrier.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_card.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/auto_backup_progress_dialog.h"
#include "presentation/widgets/common/contact_support_footer.h"
#include "presentation/widgets/keyboard/keyboard_floating_field.h"
#include "presentation/widgets/keyboard/keyboard_inset.h"
#include "presentation/widgets/tour/tour_target.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Every page open: the tool shows how pages look, not who may see them.
FixedPermissionCheck& everyone() {
    // The permission is set inside the initialiser, so nobody sees the object before it allows
    // everything. It is static because the options carry just its address, which has to stay valid
    // as long as a root uses it.
    static FixedPermissionCheck access = [] {
        FixedPermissionCheck a;
        a.setAllowAll(true);
        return a;
    }();
    return access;
}

// Puts an app root on `location` into the window and returns it, so that a scene can open dialogs
// or reach the current page. The window must already have a layout, which is used without a check;
// as the root's parent the window also deletes it.
AppRoot* rootAt(QWidget& window, const QString& location) {
    AppRootOptions options;
    options.access = &everyone();
    options.platformRoute = location;
    auto* root = new AppRoot(std::move(options), &window);
    window.layout()->addWidget(root);
    return root;
}

// The location doubles as the scene's name: "/inicio" is asked for as "/inicio". It is captured by
// value because the build runs long after this call has returned. No readiness is given.
Scene routeScene(const QString& location) {
    return {location, QStringLiteral("the page of ") + location, [location](QWidget& w) { rootAt(w, location); }};
}

// The confirmation is a coroutine that ends when somebody answers. Nobody does during a capture,
// so the dialog stays open and the callback, which ignores the answer, is there to complete the
// connection. With the root as context, an answer after the root is gone is not delivered.
void confirm(AppRoot* root, AppConfirmOptions options) {
    QCoro::connect(AppDialog::confirm(root, QStringLiteral("Cambiar de usuario"),
                                      QStringLiteral("¿Realmente desea cerrar la sesión actual y cambiar de usuario?"),
                                      QStringLiteral("Cambiar"), std::move(options)),
                   root, [](std::optional<bool>) {});
}

// Shows one stage of the backup dialog without running a backup. The phase is set before the
// dialog opens, so the first frame already shows it. `failed` is true for one scene alone,
// together with the completed phase: success and failure share that phase.
void backupFace(AppRoot* root, std::optional<QString> intro, AutoBackupProgressDialog::Phase phase, bool failed) {
    auto* face = new AutoBackupProgressDialog(std::move(intro));
    face->setPhase(phase, failed);
    DialogOptions options;
    // Neither a click beside the dialog nor Escape may close it.
    options.barrierDismissible = options.escapeDismissible = false;
    root->dialogs().open(face, options);
}

// The page is made without a parent; the caller's addWidget gives it to the window, which then
// owns it. Used without a layout it would have no owner.
QWidget* gallery() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("gallery"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(16);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // An action that does nothing, for the buttons that should look enabled. The two disabled ones
    // get an empty action instead, and that is the one thing that sets them apart here.
    auto noop = [] {};
    row->addWidget(new AppButton(QStringLiteral("Cobrar"), noop));
    row->addWidget(new AppButton(QStringLiteral("Imprimir"), noop, AppButtonVariant::secondary));
    row->addWidget(new AppButton(QStringLiteral("Ver detalle"), noop, AppButtonVariant::tertiary));
    row->addWidget(new AppButton(QStringLiteral("Con ícono"), noop, AppButtonVariant::primary,
                                 AppIcons::icon(QStringLiteral("check_circle"), Qt::white)));
    row->addWidget(new AppButton(QStringLiteral("Deshabilitado"), {}));
    row->addWidget(new AppButton(QStringLiteral("Deshabilitado"), {}, AppButtonVariant::secondary));
    // Takes the width left over, so the buttons keep their own size at the left instead of being
    // spread over the row.
    row->addStretch();
    column->addLayout(row);
    auto* body = new QLabel(QStringLiteral("Contenido de una tarjeta: ventas del día, totales y notas."));
    // The text is wider than the card may be, so it has to wrap: the card is fixed at 420 below,
    // whatever the window's width.
    body->setWordWrap(true);
    auto* card = new AppCard(body);
    card->setFixedWidth(420);
    column->addWidget(card);
    column->addWidget(new ContactSupportFooter, 0, Qt::AlignHCenter);
    // Takes the height left over, which keeps the samples together at the top.
    column->addStretch();
    return page;
}

}  // namespace

const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = [] {
        std::vector<Scene> list;
        // The pages come from the app's own route table, so a route added there gets its scene
        // without a change here.
        for (const auto& route : appRoutes()) list.push_back(routeScene(route.path));
        // Added by hand: the query travels inside the location, so the scene's name is the whole
        // text, "/reports?report=kardex".
        list.push_back(routeScene(QStringLiteral("/reports?report=kardex")));
        list.push_back(routeScene(QStringLiteral("/no-existe")));
        using Phase = AutoBackupProgressDialog::Phase;
        // Local to this initialiser, so the intro scene captures it by value; a reference would be
        // dead by the time the scene is built.
        const QString exitIntro =
            QStringLiteral("Se configuró hacer un respaldo automático antes de cerrar. Iniciando...");
        list.push_back({QStringLiteral("dialog:confirm"), QStringLiteral("confirmation with icon"), [](QWidget& w) {
                            auto* root = rootAt(w, QStringLiteral("/inicio"));
                            confirm(root, {.cancelLabel = QStringLiteral("Cancelar"),
                                           .icon = AppIcons::icon(QStringLiteral("info"), Qt::black),
                                           .iconColor = {}});
                        }});
        list.push_back({QStringLiteral("dialog:confirm-error"), QStringLiteral("confirmation in the error colour"),
                        [](QWidget& w) {
                            auto* root = rootAt(w, QStringLiteral("/inicio"));
                            // The colour is read when the scene is built, not when the list is
                            // made, so it belongs to the theme in force at that moment.
                            confirm(root, {.cancelLabel = QStringLiteral("Cancelar"),
                                           .icon = AppIcons::icon(QStringLiteral("error_outline"), Qt::black),
                                           .iconColor = ThemeController::inForce().colorScheme.error});
                        }});
        // A cancel label of nullopt, unlike the text the two scenes above pass, leaves the confirm
        // button on its own.
        list.push_back({QStringLiteral("dialog:acknowledge"), QStringLiteral("confirm button alone"), [](QWidget& w) {
                            confirm(rootAt(w, QStringLiteral("/inicio")),
                                    {.cancelLabel = std::nullopt, .icon = {}, .iconColor = {}});
                        }});
        // This one passes an introduction text; the three stages after it pass none.
        list.push_back(
            {QStringLiteral("dialog:backup-intro"), QStringLiteral("backup, introduction"), [exitIntro](QWidget& w) {
                 backupFace(rootAt(w, QStringLiteral("/inicio")), exitIntro, Phase::intro, false);
             }});
        list.push_back({QStringLiteral("dialog:backup-processing"), QStringLiteral("backup, running"), [](QWidget& w) {
                            backupFace(rootAt(w, QStringLiteral("/inicio")), std::nullopt, Phase::processing, false);
                        }});
        list.push_back({QStringLiteral("dialog:backup-done"), QStringLiteral("backup, success"), [](QWidget& w) {
                            backupFace(rootAt(w, QStringLiteral("/inicio")), std::nullopt, Phase::completed, false);
                        }});
        list.push_back({QStringLiteral("dialog:backup-failed"), QStringLiteral("backup, failure"), [](QWidget& w) {
                            backupFace(rootAt(w, QStringLiteral("/inicio")), std::nullopt, Phase::completed, true);
                        }});
        // Goes straight into the window without an app root, so there is no router, shell or
        // dialog host around the samples.
        list.push_back({QStringLiteral("widgets"), QStringLiteral("buttons, card and support footer"),
                        [](QWidget& w) { w.layout()->addWidget(gallery()); }});
        list.push_back({QStringLiteral("toast"), QStringLiteral("a transient message"), [](QWidget& w) {
                            auto* root = rootAt(w, QStringLiteral("/inicio"));
                            Toast::showMessage(root,
                                               QStringLiteral("Sesión de administrador terminada — de vuelta a maria."),
                                               ToastKind::info, 460);
                        }});
        list.push_back(
            {QStringLiteral("keyboard-field"), QStringLiteral("floating copy over the keyboard"), [](QWidget& w) {
                 auto* root = rootAt(w, QStringLiteral("/inicio"));
                 // An inset whose height is set by hand, so the scene can claim a keyboard without
                 // one being open.
                 auto* inset = new ManualKeyboardInset;
                 root->setKeyboardInset(inset);
                 // Answers true whenever it is asked, so the floating copy does not depend on a
                 // setting of the machine.
                 root->setKeyboardFloatingFieldsEnabled([] { return true; });
                 auto* field = new KeyboardFloatingField(
                     [](QWidget* parent) {
                         auto* edit = new QLineEdit(parent);
                         edit->setText(QStringLiteral("12 500,00"));
                         return edit;
                     },
                     QStringLiteral("Paga con"), false, {}, root->routerView().currentPage());
                 // Placed low on purpose, so that the keyboard covers it. On a page 800 high an
                 // inset of 320 starts at 480, while the field reaches from 600 to 640, beneath
                 // it.
                 field->setGeometry(300, 600, 300, 40);
                 field->show();
                 inset->set(320);
                 // The focus is queued because the window is not shown yet while the scene is
                 // built; the call runs once control is back in the event loop. The inner field is
                 // the context, so the call is dropped if the field is deleted first.
                 QMetaObject::invokeMethod(
                     field->field(), [field] { field->field()->setFocus(); }, Qt::QueuedConnection);
             }});
        list.push_back({QStringLiteral("tour:spotlight"), QStringLiteral("the tour's spotlight over a sample page"),
                        [](QWidget& w) {
                            auto* root = rootAt(w, QStringLiteral("/inicio"));
                            // A button of the scene's own, set on the current page by coordinates,
                            // so the spotlight does not depend on what that page contains.
                            auto* sample = new AppButton(
                                QStringLiteral("Nuevo Producto"), [] {}, AppButtonVariant::primary, {},
                                root->routerView().currentPage());
                            sample->setGeometry(420, 180, 220, AppButton::kHeight);
                            sample->show();
                            // The timer below looks the button up under this same name; the two
                            // texts have to stay equal or no hole is cut.
                            TourTarget::mark(sample, QStringLiteral("newProduct"));
                            OverlayLayer* layer = OverlayLayer::of(root, OverlayKind::OnboardingTour);
                            auto* barrier = new TourSpotlightBarrier(layer);
                            // A first size from the layer as it is now; before the window is shown
                            // this need not be the final one, so the timer sets it again.
                            barrier->setGeometry(layer->rect());
                            barrier->show();
                            // Once shown and laid out: the whole layer, and the hole around the sample.
                            QTimer::singleShot(50, barrier, [barrier, layer] {
                                barrier->setGeometry(layer->rect());
                                // The lookup gives nothing when no target has the name; the
                                // barrier then stays without a hole. The barrier is the timer's
                                // context, so this does not run after it has been deleted.
                                if (const auto rect = TourTargets::rectOf(QStringLiteral("newProduct")))
                                    barrier->setHole(TourGeometry::holeFor(*rect));
                            });
                        }});
        // Each function returns its list by value and the loop keeps it alive, so the scenes can
        // be moved out instead of copying their names and closures. The order of these loops is
        // the order in the final list; a new group needs its own loop here to be found.
        for (Scene& scene : startScenes()) list.push_back(std::move(scene));
        for (Scene& scene : salesScenes()) list.push_back(std::move(scene));
        for (Scene& scene : registerScenes()) list.push_back(std::move(scene));
        for (Scene& scene : closingScenes()) list.push_back(std::move(scene));
        for (Scene& scene : receivablesScenes()) list.push_back(std::move(scene));
        for (Scene& scene : ticketScenes()) list.push_back(std::move(scene));
        for (Scene& scene : calibrationScenes()) list.push_back(std::move(scene));
        for (Scene& scene : reportScenes()) list.push_back(std::move(scene));
        for (Scene& scene : shiftClosingScenes()) list.push_back(std::move(scene));
        for (Scene& scene : employeeMoneyScenes()) list.push_back(std::move(scene));
        for (Scene& scene : productionHomeScenes()) list.push_back(std::move(scene));
        for (Scene& scene : paymentDialogScenes()) list.push_back(std::move(scene));
        for (Scene& scene : backupScenes()) list.push_back(std::move(scene));
        for (Scene& scene : reportPanelScenes()) list.push_back(std::move(scene));
        for (Scene& scene : backupRestoreScenes()) list.push_back(std::move(scene));
        for (Scene& scene : payrollScreensScenes()) list.push_back(std::move(scene));
        for (Scene& scene : reportsHubScenes()) list.push_back(std::move(scene));
        for (Scene& scene : supportDialogScenes()) list.push_back(std::move(scene));
        for (Scene& scene : settingsHubScenes()) list.push_back(std::move(scene));
        for (Scene& scene : salesScreenScenes()) list.push_back(std::move(scene));
        for (Scene& scene : registerDayScenes()) list.push_back(std::move(scene));
        for (Scene& scene : closureHistoryScenes()) list.push_back(std::move(scene));
        for (Scene& scene : printerSettingsScenes()) list.push_back(std::move(scene));
        for (Scene& scene : settingsPagesScenes()) list.push_back(std::move(scene));
        for (Scene& scene : designEditorScenes()) list.push_back(std::move(scene));
        for (Scene& scene : updateDialogScenes()) list.push_back(std::move(scene));
        for (Scene& scene : supportChatScenes()) list.push_back(std::move(scene));
        return list;
    }();
    return all;
}
