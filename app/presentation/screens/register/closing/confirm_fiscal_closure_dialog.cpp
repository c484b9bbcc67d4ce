/*
 * Puts the last question before a closing and maps closing tones to theme colours.
 * showConfirmFiscalClosureDialog gathers the user, the settings and the reveal state, turns them
 * into a ConfirmationCase and hands it to the dialog, which draws that case without deciding
 * anything about the amounts. Showing the dialog and returning the answer is left to
 * BusyConfirmDialog.
 */
#include "presentation/screens/register/closing/confirm_fiscal_closure_dialog.h"

#include "core/design/app_tone.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/utils/currency_format.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QHBoxLayout>
#include <QLabel>

// The primary tone leaves the switch and shares the last return, which also catches a value
// outside the enumerators. Having no default label lets compilers warn when a new tone is not
// handled.
QColor closingToneColor(ClosingTone tone, const QWidget* widget) {
    switch (tone) {
        case ClosingTone::success:
            return look::success(widget);
        case ClosingTone::error:
            return look::error(widget);
        case ClosingTone::primary:
            break;
    }
    return look::primary(widget);
}

ConfirmFiscalClosureDialog::ConfirmFiscalClosureDialog(const ConfirmationCase& shown, Timers& timers, QWidget* parent)
    : BusyConfirmDialog(timers, parent) {
    setProperty("closingCase", shown.title);
    // Stays null when the case asks for no note, and is passed on to fields.extra like that.
    QWidget* note = nullptr;
    if (shown.hiddenAmountNote) {
        note = new QWidget(this);
        note->setObjectName(QStringLiteral("confirmClosureHiddenNote"));
        auto* row = new QHBoxLayout(note);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        // This stretch and the one after the words centre the icon and text together.
        row->addStretch(1);
        auto* shield = new QLabel(note);
        // Rendered for the pixel ratio of the screen, so the 18 px icon stays sharp on scaled
        // displays.
        shield->setPixmap(AppIcons::pixmap(QStringLiteral("shield"), look::warning(this), 18, devicePixelRatioF()));
        row->addWidget(shield);
        auto* words = new QLabel(QStringLiteral("Monto exacto oculto por seguridad"), note);
        setAppTone(words, AppTone::warning);
        words->setStyleSheet(QStringLiteral("font-weight: 600;"));
        row->addWidget(words);
        row->addStretch(1);
    }

    // Plain data until build() takes it, so that call comes last, when the note and the texts are
    // in place.
    BusyConfirmFields fields;
    fields.name = QStringLiteral("confirmFiscalClosureDialog");
    fields.width = kMaxWidth;
    fields.minWidth = 380;
    fields.icon = shown.icon;
    fields.tone = closingToneColor(shown.tone, this);
    fields.iconName = QStringLiteral("confirmClosureIcon");
    fields.title = shown.title;
    fields.titleName = QStringLiteral("confirmClosureTitle");
    fields.text = shown.text;
    fields.textName = QStringLiteral("confirmClosureText");
    fields.mutedText = true;
    fields.extra = note;
    fields.cancelName = QStringLiteral("confirmClosureCancel");
    fields.confirmLabel = QStringLiteral("Confirmar");
    fields.confirmName = QStringLiteral("confirmClosureConfirm");
    fields.confirmLook = ConfirmLook::solidBorder;
    fields.spinnerName = QStringLiteral("confirmClosureSpinner");
    fields.tourTarget = QStringLiteral("closureFinalConfirm");
    fields.pause = kConfirmPause;
    build(fields);
}

QCoro::Task<bool> showConfirmFiscalClosureDialog(QWidget* context, const RegisterScreenDeps& deps, bool revealed,
                                                 double difference) {
    DialogOptions options;
    options.barrierDismissible = false;
    // The lambda holds its own copies of the arguments. Login and settings are read when it builds
    // the dialog, so the wording matches the state at that moment.
    return BusyConfirmDialog::ask(
        context,
        [deps, revealed, difference]() -> BusyConfirmDialog* {
            const AuthState& auth = deps.auth.get().state();
            const std::optional<QString> user = auth.user ? std::optional<QString>(auth.user->username) : std::nullopt;
            // `revealed` is passed along so that the question takes account of amounts unlocked
            // during the count. With nobody logged in, the user is nullopt.
            const ClosingVisibility visibility =
                closingVisibility(user, deps.generalSettings.get().state().value(), revealed);
            return new ConfirmFiscalClosureDialog(
                confirmationCase(difference, visibility, currencySymbolRead(deps.generalSettings.get())),
                deps.timers.get());
        },
        options);
}

#include "moc_confirm_fiscal_closure_dialog.cpp"
