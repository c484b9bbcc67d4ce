#pragma once
// The business's cloud identifier: a word from the business name and a
// suffix from the secure random source.

#include "core/random.h"

#include <QString>
#include <optional>

namespace CloudBusinessId {

// Letters without i, l and o, digits without 0 and 1: nothing to misread.
inline constexpr const char* kSuffixAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
inline constexpr int kSuffixLength = 6;

// The word of the name (accents dropped, the first piece of two characters or
// more that is not an article or the like, at most 10), "-" and the suffix.
QString generateUniqueCloudId(const std::optional<QString>& businessName, Random& random = Random::system());
// The word alone; "negocio" when the name gives none.
QString cloudIdWord(const std::optional<QString>& businessName);

}  // namespace CloudBusinessId
