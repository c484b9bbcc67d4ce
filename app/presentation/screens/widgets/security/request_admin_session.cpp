/*
 * Two password-related dialogs around the temporary administrator session. A locked option goes
 * through the first, which asks for the password and, once it is accepted, has the auth notifier
 * open the session; the second only explains why selling is refused meanwhile. Both read the
 * session from the auth notifier's state and keep nothing themselves.
 */
#include "presentation/screens/widgets/security/request_admin_session.h"

#include "core/design/app_theme.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/widgets/security/admin_unlock_dialog.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_dialog.h"
#include "presentation/widgets/common/app_icons.h"

#include <QDebug>
#include <QPointer>

QCoro::Task<bool> requestAdminSession(QWidget* context, SecurityDeps deps, QString label) {
    AuthNotifier& auth = deps.auth.get();
    // A session already running is enough, so no password is asked again.
    if (auth.state().adminSessionUntil) co_return true;
    // Must come before the texts are built: the message below reads the user's name.
    if (!auth.state().user) co_return false;
    AdminUnlockTexts texts;
    texts.title = QStringLiteral("Sesión de administrador");
    texts.confirmLabel = QStringLiteral("Abrir sesión");
    texts.icon = AppIcons::icon(QStringLiteral("shield"), look::primary());
    texts.message =
        QLatin1Char('"') + label + QLatin1Char('"') + QStringLiteral(" está bloqueado para su usuario. ") +
        QStringLiteral("Ingrese la contraseña de admin para abrir una sesión de administrador completa por ") +
        QString::number(AuthNotifier::kAdminSession.count() / 60) +
        QStringLiteral(
            " minutos. Todo lo que se haga quedará registrado como admin y, al terminar, la "
            "sesión vuelve a ") +
        auth.state().user->username + QStringLiteral(". Durante la sesión no se puede vender.");
    const bool accepted = co_await AdminUnlockDialog::show(context, deps.authRepository.get(), texts);
    if (!accepted) co_return false;
    // An accepted password is not yet the answer; the notifier may still report that no session
    // started.
    co_return co_await auth.startAdminSession();
}

QCoro::Task<bool> showAdminSessionSalesBlocked(QWidget* context, SecurityDeps deps) {
    const AuthState& state = deps.auth.get().state();
    // Without a recorded opener the sentence still needs a name, hence the general wording.
    const QString opener = state.adminSessionFrom ? state.adminSessionFrom->username : QStringLiteral("el cajero");
    AppConfirmOptions options;
    options.cancelLabel = std::nullopt;
    const QColor warning = AppSemanticColorsX::semanticColors().warning;
    options.icon = AppIcons::icon(QStringLiteral("point_of_sale"), warning);
    options.iconColor = warning;
    const auto answer = co_await AppDialog::confirm(
        context, QStringLiteral("No se puede vender"),
        QStringLiteral("Hay una sesión temporal de administrador abierta y el turno es de ") + opener +
            QStringLiteral(". Termine la sesión de admin para volver a vender."),
        QStringLiteral("Entendido"), std::move(options));
    // A dialog that ends without an answer counts as false.
    co_return answer.value_or(false);
}
