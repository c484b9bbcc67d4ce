#pragma once
// The checkout's messages: the success text in the sales screen's top bar
// for 4 s after the last sale, the refusal near the top of the window.

#include <QString>
#include <chrono>

struct VentasScreenDeps;
class QWidget;

namespace CheckoutUtils {

inline constexpr std::chrono::milliseconds kSuccessShown{4000};
inline constexpr int kErrorWidth = 450;

// "Venta #<id> guardada correctamente" while `context` is still shown.
void showSuccessSnackBar(const QWidget* context, const VentasScreenDeps& deps, qint64 invoiceId);
// In place of whatever message shows, on the error colour.
void showErrorSnackBar(const QWidget* context, const QString& message);

}  // namespace CheckoutUtils
