#pragma once
// What the about page shows of the shipped release notes: the note of the
// installed version and up to four earlier ones.

#include "infrastructure/services/support/app_version_service.h"

#include <optional>
#include <vector>

// The first note whose version is exactly `installed`; none when there is none.
std::optional<ReleaseNote> currentReleaseNote(const std::vector<ReleaseNote>& notes, const QString& installed);
// "y 2 mejora(s) más" under the first highlight; none with fewer than two.
std::optional<QString> moreHighlightsLine(const ReleaseNote& note);
// The notes of other versions, in list order, at most four.
std::vector<ReleaseNote> earlierReleaseNotes(const std::vector<ReleaseNote>& notes, const QString& installed);
