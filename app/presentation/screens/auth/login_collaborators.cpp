#include "presentation/screens/auth/login_collaborators.h"

#include "presentation/overlays/toast.h"
#include "presentation/screens/register/closing/pending_closing_check.h"

QCoro::Task<bool> LoginCollaboratorsStandIn::finishPendingClosing(QWidget* context,
                                                                  const GeneralSettingsModel& settings) {
    QCoro::Task<bool> checking = ::finishPendingClosing(context, _providers, settings);
    co_return co_await std::move(checking);
}

QCoro::Task<bool> LoginCollaboratorsStandIn::openSupportAccess(QWidget* context) {
    Toast::showMessage(context, QStringLiteral("El acceso de soporte aún no está disponible."));
    co_return false;
}

const Provider<LoginCollaborators> loginCollaboratorsProvider{
    "loginCollaboratorsProvider", [](AppContext& c) { return std::make_shared<LoginCollaboratorsStandIn>(c); }};
