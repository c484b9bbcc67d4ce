#pragma once
// The checkout's messages and the business's cloud identifier: the success
// text in the sales screen's top bar for 4 s after the last sale, the
// refusal near the top of the window, and a new identifier made from the
// business name with a suffix from the secure random source.

#include "core/random.h"

#include <QString>
#include <chrono>
#include <optional>

class AppContext;
class QWidget;

namespace CheckoutUtils {

inline constexpr std::chrono::milliseconds kSuccessShown{4000};
inline constexpr int kErrorWidth = 450;
// Letters without i, l and o, digits without 0 and 1: nothing to misread.
inline constexpr const char* kSuffixAlphabet = "abcdefghjkmnpqrstuvwxyz23456789";
inline constexpr int kSuffixLength = 6;

// "Venta #<id> guardada correctamente" while `context` is still shown.
void showSuccessSnackBar(const QWidget* context, AppContext& providers, qint64 invoiceId);
// In place of whatever message shows, on the error colour.
void showErrorSnackBar(const QWidget* context, const QString& message);
// The word of the name (accents dropped, the first piece of two characters or
// more that is not an article or the like, at most 10), "-" and the suffix.
QString generateUniqueCloudId(const std::optional<QString>& businessName, Random& random = Random::system());
// The word alone; "negocio" when the name gives none.
QString cloudIdWord(const std::optional<QString>& businessName);

}  // namespace CheckoutUtils
