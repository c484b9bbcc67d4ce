/*
 * Builds the yes-or-no question asked before a closing, with icon, colour and text picked by the
 * blockClosingExit setting. The constructor fills a BusyConfirmFields and hands it to build(), and
 * show() passes a factory to ask(), which yields the answer that GlobalClose awaits.
 */
#include "presentation/screens/register/current_closure/security_warning_dialog.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/shell_colors.h"

SecurityWarningDialog::SecurityWarningDialog(const RegisterScreenDeps& deps, QWidget* parent)
    : BusyConfirmDialog(deps.timers.get(), parent) {
    // A null value, when there are no settings to read, falls back to the wording without the
    // lock.
    const GeneralSettingsModel* settings = deps.generalSettings.get().state().value();
    const bool blocksExit = settings && settings->blockClosingExit;
    const QColor colour = blocksExit ? look::warning(this) : look::error(this);
    BusyConfirmFields fields;
    fields.name = QStringLiteral("securityWarningDialog");
    fields.width = kMaxWidth;
    fields.icon = blocksExit ? QStringLiteral("lock_clock") : QStringLiteral("lock");
    fields.tone = colour;
    fields.iconName = QStringLiteral("securityWarningIcon");
    fields.title = QStringLiteral("¿Iniciar cierre de caja?");
    fields.textName = QStringLiteral("securityWarningText");
    if (blocksExit) {
        // Rich text is needed for the bold, coloured words; name() gives the tone as "#rrggbb", so
        // pure red goes into the style as #ff0000.
        fields.textFormat = Qt::RichText;
        fields.text = QStringLiteral(
                          "Al confirmar, entrará al modo de cierre y <b style=\"color: %1;\">se bloqueará "
                          "la salida</b>. No podrá registrar nuevas ventas hasta que finalice el proceso.")
                          .arg(colour.name());
    } else {
        fields.text = QStringLiteral("Una vez cerrada no podrás registrar más ventas hasta abrir una nueva caja.");
    }
    fields.cancelName = QStringLiteral("securityWarningCancel");
    fields.confirmLabel = QStringLiteral("Sí, continuar");
    fields.confirmName = QStringLiteral("securityWarningContinue");
    fields.confirmLook = ConfirmLook::solid;
    fields.tourTarget = QStringLiteral("closureStart");
    fields.pause = kContinuePause;
    // Comes last, since build() receives the fields as they stand at this point.
    build(fields);
}

QCoro::Task<bool> SecurityWarningDialog::show(QWidget* context, const RegisterScreenDeps& deps) {
    // The lambda keeps its own copy of deps, so it does not depend on the caller's reference when
    // ask() runs it.
    return ask(context, [deps] { return new SecurityWarningDialog(deps); });
}

#include "moc_security_warning_dialog.cpp"
