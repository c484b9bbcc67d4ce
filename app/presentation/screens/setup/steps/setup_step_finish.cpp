/*
 * Shows the closing page of the wizard, and on its button records the setup as completed and
 * dismisses the dialog. The mark is stored first, then the layer goes away, and a failed store is
 * reported afterwards on the window that held the layer. The dismissal does not depend on the
 * store's result.
 */
#include "presentation/screens/setup/steps/setup_step_finish.h"

#include "presentation/overlays/dialog_layer.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/setup/setup_screen_deps.h"
#include "presentation/screens/setup/steps/setup_step_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

SetupStepFinish::SetupStepFinish(const SetupScreenDeps& deps, QWidget* parent)
    : QWidget(parent), _general(deps.generalSettings.get()) {
    setObjectName(QStringLiteral("setupStepFinish"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 32, 40, 32);
    column->setSpacing(14);
    column->addStretch();
    auto* check = new QLabel(this);
    check->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle"), look::success(this), 96, devicePixelRatioF()));
    column->addWidget(check, 0, Qt::AlignHCenter);
    QLabel* title = setupTitle(QStringLiteral("¡Listo para comenzar!"), this);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    QLabel* text = setupSubtitle(QStringLiteral("Guardamos tu configuración inicial.\nPodrás cambiar cualquier detalle "
                                                "más adelante desde el menú de ajustes."),
                                 this);
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addSpacing(8);
    _finish = new BusyButton(QStringLiteral("Finalizar configuración"), [this] { finish(); });
    // The button is created without a parent, so it is given one here.
    _finish->setParent(this);
    _finish->setObjectName(QStringLiteral("setupFinish"));
    _finish->setMinimumWidth(260);
    column->addWidget(_finish, 0, Qt::AlignHCenter);
    column->addStretch();
}

void SetupStepFinish::finish() {
    if (_finishing) return;  // one close per press
    // finish() never clears this flag: the page is meant to close, and further presses do nothing.
    _finishing = true;
    _finish->setBusy(true);
    const bool stored = bool(_general.markSetupCompleted());
    // Closed in every case; without the mark the next login opens the wizard again.
    DialogLayer* layer = DialogLayer::of(this);
    // The window is fetched while the layer still exists, and the QPointer turns null if the
    // window is destroyed during the dismissal.
    QPointer<QWidget> window = layer ? layer->parentWidget() : nullptr;
    if (layer) layer->dismiss();
    // From the dismissal on only local variables are used, since this page may go away together
    // with the layer. The toast sits on the window for the same reason.
    if (!stored && window)
        Toast::showMessage(window, QStringLiteral("No se pudieron guardar las configuraciones."), ToastKind::error);
}

#include "moc_setup_step_finish.cpp"
