#pragma once
// The texts of the remote support dialog that depend on its state.

#include "presentation/screens/support/remote_support_flow.h"

#include <QString>
#include <optional>

namespace remote_support_texts {

// "Número de caso: #0007"; 12345 whole.
QString caseLine(qint64 number);
// A blank after every 3 digits followed by another: "123 456 789 0".
QString groupedId(const QString& id);

struct DownloadLine {
    QString sizes;    // "12,3 MB de 24,7 MB"
    QString percent;  // "50%"
    double fraction = 0;
};
// Only while downloading with a known total above 0.
std::optional<DownloadLine> downloadLine(const RemoteSupportState& state);

QString preparingTitle(const QString& step);
QString preparingText(const QString& step);
QString manualIdTitle(const RemoteSupportState& state);
QString missedText(const RemoteSupportState& state);
// The ID field's text without blanks, when it is long enough to send.
std::optional<QString> sendableId(const QString& typed);

}  // namespace remote_support_texts
