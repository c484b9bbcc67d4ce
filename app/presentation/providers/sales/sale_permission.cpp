/*
 * Decides whether a session may sell, by its own permission or by an unlock tied to one user id.
 * The unlock is granted for a visit, and dropped when the visit ends or the session changes to
 * another user or none.
 */
#include "presentation/providers/sales/sale_permission.h"

#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/sales/checkout_providers.h"

SaleUnlockNotifier::SaleUnlockNotifier(AuthNotifier& auth) {
    connect(&auth, &NotifierBase::changed, this, [this, &auth] {
        if (!state()) return;
        const std::optional<UserModel>& user = auth.state().user;
        // A change of the session that keeps the same user leaves the unlock in place.
        if (!user || user->id != *state()) publish(std::nullopt);
    });
}

void SaleUnlockNotifier::grant(qint64 userId) { publish(userId); }

void SaleUnlockNotifier::endVisit() {
    if (state()) publish(std::nullopt);
}

bool SaleUnlockNotifier::unlocks(const AuthState& auth) const {
    // The ids are compared here as well, so the answer doesn't depend on the session's listener
    // having run first.
    return state() && auth.user && auth.user->id == *state();
}

namespace SalePermission {

bool allows(const AuthState& auth, const SaleUnlockNotifier& unlock) {
    return auth.can(QString::fromLatin1(kKey)) || unlock.unlocks(auth);
}

bool allows(AppContext& context) {
    return allows(context.read(authProvider).state(), context.read(saleUnlockProvider));
}

}  // namespace SalePermission
