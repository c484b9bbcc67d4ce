/*
 * Turns a closure status into its stored text and back; toString adds its prefix to
 * closureStatusText, so the spellings are shared.
 */
#include "domain/enums/closure_status.h"

ClosureStatus closureStatusFromText(const QString& text) {
    return text == QLatin1String("closed") ? ClosureStatus::closed : ClosureStatus::open;
}

QString closureStatusText(ClosureStatus status) {
    return status == ClosureStatus::closed ? QStringLiteral("closed") : QStringLiteral("open");
}

QString toString(ClosureStatus status) { return QStringLiteral("ClosureStatus.") + closureStatusText(status); }
