/*
 * Turns the chat's state, statuses and times into the Spanish texts, icons and tones that the chat
 * screens show. The functions keep no state, and those that depend on the current time take it as
 * an argument. Times are converted to local time before they are compared or formatted. Missing
 * values and unknown statuses get a neutral fallback rather than an error.
 */
#include "presentation/screens/support/chat/support_chat_texts.h"

#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"

namespace support_chat_texts {

namespace {
const QString kSpanish = QStringLiteral("es");
}

// The view is tested before the chat, so the history and transcript headings win even while a
// conversation is running. An unknown status gets the same text as having no chat.
QString subtitle(const SupportChatUiState& state) {
    if (state.view == ChatView::history) return QStringLiteral("Mis conversaciones");
    if (state.view == ChatView::transcript) return QStringLiteral("Conversación anterior");
    if (!state.chat) return QStringLiteral("Le respondemos en minutos");
    const SupportChat& chat = *state.chat;
    if (chat.status == QLatin1String("waiting")) return QStringLiteral("Buscando un técnico disponible…");
    if (chat.status == QLatin1String("active"))
        return (hasAgent(chat) ? *chat.agentName : QStringLiteral("Técnico")) + QStringLiteral(" · en línea");
    if (chat.status == QLatin1String("missed")) return QStringLiteral("Sin técnicos disponibles en este momento");
    if (chat.status == QLatin1String("closed")) {
        QString text = QStringLiteral("Conversación finalizada");
        if (chat.number) text += QStringLiteral(" · Caso ") + chat.tag();
        return text;
    }
    return QStringLiteral("Le respondemos en minutos");
}

bool sameDay(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    // An unknown time counts as the same day, so a message without one does not start a new day.
    if (!a || !b) return true;
    return a->toLocalTime().date() == b->toLocalTime().date();
}

QString dayLabel(const std::optional<QDateTime>& day, const QDateTime& now) {
    // A missing day is taken as today, which agrees with sameDay().
    const QDate date = day ? day->toLocalTime().date() : now.toLocalTime().date();
    if (date == now.toLocalTime().date()) return QStringLiteral("Hoy");
    if (date == now.addSecs(-86'400).toLocalTime().date()) return QStringLiteral("Ayer");
    // Noon stands in for the day because some time zones skip midnight when the clocks change.
    return LocaleFormat::date(QDateTime(date, QTime(12, 0)), DatePatterns::kSpokenDate, kSpanish);
}

QString timeText(const std::optional<QDateTime>& at) {
    return at ? LocaleFormat::date(at->toLocalTime(), DatePatterns::kTime12Unpadded, kSpanish) : QString();
}

QString countdown(const std::optional<QDateTime>& expiresAt, const QDateTime& now) {
    // A missing or past expiry gives 0:00. With 125 seconds left the result is 2:05; there is no
    // hours part, so 3600 seconds give 60:00.
    const qint64 left = expiresAt ? std::max<qint64>(0, now.secsTo(*expiresAt)) : 0;
    return QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
}

Badge statusBadge(const QString& status) {
    if (status == QLatin1String("waiting")) return {QStringLiteral("Esperando"), Tone::warning};
    if (status == QLatin1String("active")) return {QStringLiteral("En curso"), Tone::success};
    if (status == QLatin1String("missed")) return {QStringLiteral("Sin atender"), Tone::warning};
    // Covers closed and also any status not listed above.
    return {QStringLiteral("Finalizada"), Tone::muted};
}

NoteLook noteLook(const QString& type) {
    if (type == QLatin1String("accepted")) return {QStringLiteral("support_agent"), Tone::success};
    if (type == QLatin1String("missed")) return {QStringLiteral("schedule"), Tone::warning};
    if (type == QLatin1String("closed")) return {QStringLiteral("check_circle"), Tone::muted};
    if (type == QLatin1String("contact")) return {QStringLiteral("contact_phone"), Tone::primary};
    // Both remote steps share one look, and a type not listed here falls through to the plain info
    // icon.
    if (type == QLatin1String("remote_accepted") || type == QLatin1String("remote_ready"))
        return {QStringLiteral("screen_share"), Tone::success};
    if (type == QLatin1String("remote_rejected")) return {QStringLiteral("block"), Tone::muted};
    return {QStringLiteral("info"), Tone::muted};
}

QString historySubtitle(const SupportChat& chat) {
    // Joining a list puts the separator in only when both parts exist; with neither, the result is
    // empty.
    QStringList parts;
    if (chat.number) parts << QStringLiteral("Caso ") + chat.tag();
    if (chat.createdAt)
        parts << LocaleFormat::date(chat.createdAt->toLocalTime(), DatePatterns::kShortDateTime12, kSpanish);
    return parts.join(QStringLiteral(" · "));
}

QString pinnedLabel(const SupportChat& chat) {
    return chat.number ? QStringLiteral("Tema · Caso ") + chat.tag() : QStringLiteral("Tema");
}

// An empty name counts as no agent, and callers rely on this check before they dereference
// agentName.
bool hasAgent(const SupportChat& chat) { return chat.agentName && !chat.agentName->isEmpty(); }

QString closedTitle(const SupportChat& chat) {
    // The thanks appear when contact details were left and no agent is named; with a named agent
    // the ordinary closing text is used.
    if (chat.contactLeft && !hasAgent(chat)) return QStringLiteral("¡Gracias! Le contactaremos lo más pronto posible.");
    return QStringLiteral("La conversación ha finalizado");
}

}  // namespace support_chat_texts
