/*
 * Picks from the shipped notes by exact comparison of version texts, keeping the list's order.
 */
#include "presentation/screens/settings/about/release_notes_view.h"

std::optional<ReleaseNote> currentReleaseNote(const std::vector<ReleaseNote>& notes, const QString& installed) {
    for (const ReleaseNote& note : notes)
        if (note.version == installed) return note;
    return std::nullopt;
}

// The first highlight isn't counted: two highlights give "y 1 mejora(s) más".
std::optional<QString> moreHighlightsLine(const ReleaseNote& note) {
    if (note.highlights.size() < 2) return std::nullopt;
    return QStringLiteral("y %1 mejora(s) más").arg(note.highlights.size() - 1);
}

std::vector<ReleaseNote> earlierReleaseNotes(const std::vector<ReleaseNote>& notes, const QString& installed) {
    std::vector<ReleaseNote> earlier;
    for (const ReleaseNote& note : notes) {
        // Skipped before counting, so the installed version never uses up one of the four places.
        if (note.version == installed) continue;
        earlier.push_back(note);
        if (earlier.size() == 4) break;
    }
    return earlier;
}
