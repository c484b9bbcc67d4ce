#include "presentation/screens/widgets/security/key_unlock.h"

#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPointer>
#include <QWidget>

QCoro::Task<bool> allowOrUnlock(QWidget* context, SecurityDeps deps, QString key) {
    AuthNotifier& auth = deps.auth.get();
    if (auth.state().can(key)) co_return true;
    const std::optional<UserModel> asking = auth.state().user;
    if (!asking) co_return false;
    QPointer<QWidget> screen(context);
    AdminUnlockTexts texts;
    texts.message =
        QStringLiteral("Ingrese la contraseña de admin para permitir esta acción a %1.").arg(asking->username);
    texts.confirmLabel = QStringLiteral("Desbloquear");
    texts.icon = AppIcons::icon(QStringLiteral("lock_open"), look::primary());
    auto unlocking = AdminUnlockDialog::show(context, deps.authRepository.get(), texts);
    const bool accepted = co_await std::move(unlocking);
    const std::optional<UserModel> now = auth.state().user;
    co_return accepted&& screen&& now && now->id == asking->id;
}
