#pragma once
// Who may sell: the one rule for the dashboard's way to the sales screen, the
// sales screen and the checkout. A session with "ventas.crear" sells; so does
// one the administrator's password unlocked for the current visit of the
// sales screen, until the screen is left or another user takes the session.

#include "core/providers/app_context.h"
#include "core/state/state_notifier.h"
#include "presentation/providers/auth/auth_state.h"

#include <QString>
#include <optional>

class AuthNotifier;

// The user an administrator unlock was given to for this visit, if any.
class SaleUnlockNotifier final : public StateNotifier<std::optional<qint64>> {
public:
    // Follows the session: another user, or none, ends the unlock.
    explicit SaleUnlockNotifier(AuthNotifier& auth);

    // After the administrator's password was accepted for this user.
    void grant(qint64 userId);
    // The sales screen calls it when it is entered and when it is left.
    void endVisit();
    bool unlocks(const AuthState& auth) const;
};

namespace SalePermission {
inline constexpr const char* kKey = "ventas.crear";
inline constexpr const char* kDenied = "Acceso denegado: No tienes permiso para vender.";

bool allows(const AuthState& auth, const SaleUnlockNotifier& unlock);
// Over the run's session and unlock.
bool allows(AppContext& context);
}  // namespace SalePermission
