#pragma once
// The texts of the support chat window that depend on the conversation or
// on the time: header subtitles, day dividers, countdowns, status badges.

#include "infrastructure/services/support/support_chat.h"
#include "presentation/providers/support/support_chat_ui_state.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace support_chat_texts {

inline const QString kTitle = QStringLiteral("Soporte Tolvano");
inline const QString kWhatsappText = QStringLiteral("Hola, necesito asistencia con Tolvano POS.");

QString subtitle(const SupportChatUiState& state);

// Missing dates count as the same day.
bool sameDay(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b);
// "Hoy", "Ayer" or "5 de marzo 2025"; none counts as today.
QString dayLabel(const std::optional<QDateTime>& day, const QDateTime& now);
// "3:05 p. m." in Spanish; empty without a time.
QString timeText(const std::optional<QDateTime>& at);
// "4:05" left until `expiresAt`; "0:00" when missing or passed.
QString countdown(const std::optional<QDateTime>& expiresAt, const QDateTime& now);

enum class Tone { success, warning, muted, primary };

struct Badge {
    QString text{};
    Tone tone = Tone::muted;
};
Badge statusBadge(const QString& status);

struct NoteLook {
    QString icon{};
    Tone tone = Tone::muted;
};
NoteLook noteLook(const QString& type);

// "Caso #0042 · 5 mar 2025 · 3:05 p. m.", each part only when known.
QString historySubtitle(const SupportChat& chat);
QString pinnedLabel(const SupportChat& chat);

bool hasAgent(const SupportChat& chat);
QString closedTitle(const SupportChat& chat);

}  // namespace support_chat_texts
