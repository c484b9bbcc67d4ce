#pragma once
// The texts of the update dialog that depend on the offer and the state.

#include "presentation/screens/update/update_flow.h"

#include <QString>
#include <optional>

namespace update_dialog_texts {

enum class Tone { primary, warning, error };

struct Notice {
    Tone tone = Tone::warning;
    QString text{};
};
// The postponement policy for this offer: the first case that applies.
Notice notice(const UpdateOffer& offer);

// "Continuar por ahora", "Ahora no" or none.
std::optional<QString> secondaryLabel(const UpdateOffer& offer);
QString primaryLabel(const AvailableUpdate& update);
QString primaryIcon(const AvailableUpdate& update);

// "Versión 1.6.0 · publicada el 5 de marzo · 2,5 MB".
QString offerLine(const AvailableUpdate& update);

QString downloadTitle(const UpdateDialogState& state, const QString& version);
QString downloadText(const UpdateDialogState& state);

struct DownloadProgress {
    std::optional<double> fraction{};  // none: the bar runs without a value
    QString sizes{};                   // "1,0 MB de 2,5 MB"
    QString percent{};                 // "40%"; empty without a total
};
DownloadProgress downloadProgress(const UpdateDialogState& state);

QString installingTitle(const QString& version);
QString installingText();

// The side panel's icon for each stage.
QString stageIcon(UpdateStage stage);

}  // namespace update_dialog_texts
