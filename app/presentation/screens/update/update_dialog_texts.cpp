/*
 * Turns an update offer and the dialog's state into the Spanish texts, icon names and progress
 * figures the views show. The functions keep no state and touch no widget, so the same input gives
 * the same words under the same locale settings. The offer functions apply the channel, the
 * earlier failure and the postponements in a fixed order, and the views attach the matching
 * actions to the labels.
 */
#include "presentation/screens/update/update_dialog_texts.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"

#include <algorithm>
#include <cmath>

namespace update_dialog_texts {

// The order of the tests is the policy: a store update hides the other cases, and an earlier
// failed installation comes before the mandatory notice, so that the user is told the current
// version can still be used.
Notice notice(const UpdateOffer& offer) {
    if (offer.update.channel == UpdateChannel::store)
        return {Tone::primary, QStringLiteral("Microsoft Store instala la actualización automáticamente; también "
                                              "puedes abrirla para actualizar ya.")};
    if (offer.installFailedBefore)
        return {Tone::warning, QStringLiteral("La vez anterior la actualización no se pudo instalar en este equipo. "
                                              "Puede seguir usando esta versión y volver a intentarlo cuando quiera.")};
    if (offer.update.mandatory)
        return {Tone::error,
                QStringLiteral("Esta actualización es obligatoria porque incluye correcciones importantes.")};
    if (offer.canSkip && offer.skipsLeft > 0) {
        // Spanish needs the singular for one: 1 gives "1 vez más", 2 gives "2 veces más".
        const QString times = offer.skipsLeft == 1
                                  ? QStringLiteral("1 vez más")
                                  : LocaleFormat::wholeNumber(offer.skipsLeft) + QStringLiteral(" veces más");
        return {Tone::warning, QStringLiteral("Puedes posponerla ") + times +
                                   QStringLiteral(". A la 4.ª apertura la actualización será obligatoria.")};
    }
    // Reached with no postponements left after this one, while this opening may still be
    // postponed.
    if (offer.canSkip)
        return {Tone::warning, QStringLiteral("Esta es la última vez que puedes posponerla: en la próxima apertura la "
                                              "actualización será obligatoria.")};
    return {Tone::error, QStringLiteral("Ya pospusiste esta actualización 3 veces. Para seguir usando Tolvano es "
                                        "necesario actualizar.")};
}

std::optional<QString> secondaryLabel(const UpdateOffer& offer) {
    // The failure is tested first here and in the click handler of offerView, which chooses
    // between continueForNow and skip; the two must agree or the label would promise another
    // action. An empty result means the offer has no second button, as for an offer that neither
    // failed before nor can be skipped.
    if (offer.installFailedBefore) return QStringLiteral("Continuar por ahora");
    if (offer.canSkip) return QStringLiteral("Ahora no");
    return std::nullopt;
}

QString primaryLabel(const AvailableUpdate& update) {
    return update.channel == UpdateChannel::store ? QStringLiteral("Abrir Microsoft Store")
                                                  : QStringLiteral("Actualizar ahora");
}

QString primaryIcon(const AvailableUpdate& update) {
    return update.channel == UpdateChannel::store ? QStringLiteral("storefront") : QStringLiteral("download");
}

QString offerLine(const AvailableUpdate& update) {
    QStringList pieces{QStringLiteral("Versión ") + update.version};
    // The date and the size are optional, and a missing one leaves no stray separator because the
    // pieces are joined at the end.
    if (update.releasedAt)
        pieces << QStringLiteral("publicada el ") +
                      LocaleFormat::date(*update.releasedAt, DatePatterns::kSpokenDay, QStringLiteral("es"));
    // A store offer leaves out the size even when it is known.
    if (update.sizeBytes && update.channel != UpdateChannel::store)
        pieces << LocaleFormat::megabytes(*update.sizeBytes);
    return pieces.join(QStringLiteral(" · "));
}

QString downloadTitle(const UpdateDialogState& state, const QString& version) {
    if (state.verifying) return QStringLiteral("Verificando el archivo…");
    return QStringLiteral("Descargando la versión ") + version + QStringLiteral("…");
}

QString downloadText(const UpdateDialogState& state) {
    return state.verifying ? QStringLiteral("Comprobamos que la descarga esté completa y sea segura.")
                           : QStringLiteral("No cierres Tolvano. Tus datos se conservan.");
}

// With 1,000,000 bytes received of 2,500,000, the fraction is 0.4 and the percentage "40%".
// Without a total, sizes holds just the amount received and the other two stay empty.
DownloadProgress downloadProgress(const UpdateDialogState& state) {
    DownloadProgress line;
    line.sizes = LocaleFormat::megabytes(state.received);
    if (state.total) line.sizes += QStringLiteral(" de ") + LocaleFormat::megabytes(*state.total);
    // A total of 0 is still named in sizes, but must not be divided by.
    if (state.total && *state.total != 0) {
        // The clamp keeps the result at 100% when more bytes arrive than the total announced.
        const double fraction = std::clamp(double(state.received) / double(*state.total), 0.0, 1.0);
        line.percent = LocaleFormat::wholeNumber(std::lround(fraction * 100)) + QLatin1Char('%');
        // While the file is verified the percentage stays, but no fraction is given, so the bar
        // runs without a value.
        if (!state.verifying) line.fraction = fraction;
    }
    return line;
}

QString installingTitle(const QString& version) {
    return QStringLiteral("Instalando la versión ") + version + QStringLiteral("…");
}

QString installingText() {
    return QStringLiteral(
        "Si Windows te pregunta si permites que la aplicación haga cambios, toca \"Sí\". Tolvano se "
        "cerrará y se abrirá de nuevo en unos segundos, ya actualizado.");
}

QString stageIcon(UpdateStage stage) {
    switch (stage) {
        case UpdateStage::offer:
            return QStringLiteral("rocket_launch");
        case UpdateStage::downloading:
            return QStringLiteral("downloading");
        case UpdateStage::installing:
            return QStringLiteral("install_desktop");
        case UpdateStage::error:
            return QStringLiteral("cloud_off");
    }
    // The switch names each stage and has no default; this return covers a value outside the enum.
    return QStringLiteral("rocket_launch");
}

}  // namespace update_dialog_texts
