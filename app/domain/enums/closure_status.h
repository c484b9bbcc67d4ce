#pragma once
// Status of a fiscal closure; stored as the text "open" or "closed".

#include <QString>

enum class ClosureStatus { open = 0, closed = 1 };

// Only the exact text "closed" is closed; anything else counts as open.
ClosureStatus closureStatusFromText(const QString& text);
// The stored text: "open" or "closed".
QString closureStatusText(ClosureStatus status);
// "ClosureStatus.open" / "ClosureStatus.closed".
QString toString(ClosureStatus status);
