/*
 * Passes the login dialog's hand-overs on to the register and support screens. Each override
 * builds the other screen's dependencies from the app context, starts its coroutine and returns
 * once that has ended, with its answer if there is one.
 */
#include "presentation/screens/auth/login_collaborators.h"

#include "presentation/screens/register/closing/interrupted_closing_steps.h"
#include "presentation/screens/register/closing/pending_closing_check.h"
#include "presentation/screens/register/register_screen_deps.h"
#include "presentation/screens/support/support_access_dialog.h"

QCoro::Task<bool> AppLoginCollaborators::finishPendingClosing(QWidget* context, const GeneralSettingsModel& settings) {
    // The leading :: picks the free function; without it the member of the same name would be
    // found.
    QCoro::Task<bool> checking = ::finishPendingClosing(context, registerScreenDeps(_providers), settings);
    co_return co_await std::move(checking);
}

QCoro::Task<bool> AppLoginCollaborators::openSupportAccess(QWidget* context) {
    QCoro::Task<bool> access = SupportAccessDialog::show(context, supportScreenDeps(_providers));
    co_return co_await std::move(access);
}

// The default offers nothing and ends at once, so only collaborators with such steps need to
// override it.
QCoro::Task<void> LoginCollaborators::offerInterruptedClosingSteps(QWidget*) { co_return; }

QCoro::Task<void> AppLoginCollaborators::offerInterruptedClosingSteps(QWidget* context) {
    QCoro::Task<void> offering = ::offerInterruptedClosingSteps(context, registerScreenDeps(_providers));
    co_await std::move(offering);
}

const Provider<LoginCollaborators> loginCollaboratorsProvider{
    "loginCollaboratorsProvider", [](AppContext& c) { return std::make_shared<AppLoginCollaborators>(c); }};
