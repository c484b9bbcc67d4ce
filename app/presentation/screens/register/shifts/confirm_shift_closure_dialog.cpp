/*
 * Fills in the shared busy confirmation dialog with the texts, warning colour and pause for ending
 * a cashier's shift, and asks it for a yes or no.
 */
#include "presentation/screens/register/shifts/confirm_shift_closure_dialog.h"

#include "presentation/utils/shell_colors.h"

ConfirmShiftClosureDialog::ConfirmShiftClosureDialog(Timers& timers, QWidget* parent)
    : BusyConfirmDialog(timers, parent) {
    const QColor warning = look::warning(this);
    BusyConfirmFields fields;
    fields.name = QStringLiteral("confirmShiftClosureDialog");
    fields.width = kMaxWidth;
    fields.icon = QStringLiteral("person_off");
    fields.tone = warning;
    fields.title = QStringLiteral("¿Finalizar turno operativo?");
    fields.titleName = QStringLiteral("confirmShiftTitle");
    // The colour goes into the markup by name, so the text has to be marked as rich text below.
    fields.text = QStringLiteral(
                      "Estás a punto de cerrar tu sesión. La <b style=\"color: %1;\">Caja Global "
                      "permanecerá ABIERTA</b> para que el siguiente cajero pueda continuar operando.")
                      .arg(warning.name());
    fields.textName = QStringLiteral("confirmShiftText");
    fields.textFormat = Qt::RichText;
    fields.cancelName = QStringLiteral("confirmShiftCancel");
    fields.confirmLabel = QStringLiteral("Continuar");
    fields.confirmName = QStringLiteral("confirmShiftContinue");
    fields.pause = kContinuePause;
    build(fields);
}

QCoro::Task<bool> ConfirmShiftClosureDialog::show(QWidget* context, Timers& timers) {
    // The dialog receives the timers by reference, so the caller must keep them alive until the
    // answer is in.
    return ask(context, [&timers] { return new ConfirmShiftClosureDialog(timers); });
}

#include "moc_confirm_shift_closure_dialog.cpp"
