#include "presentation/screens/auth/login_collaborators.h"

#include "infrastructure/services/local_log_service.h"
#include "presentation/overlays/toast.h"

QCoro::Task<bool> LoginCollaboratorsStandIn::finishPendingClosing(QWidget*, const GeneralSettingsModel&) {
    LocalLogService::log(
        QStringLiteral("⚠️ Cierre de caja pendiente: el módulo de caja aún no está disponible."));
    co_return true;
}

QCoro::Task<bool> LoginCollaboratorsStandIn::openSupportAccess(QWidget* context) {
    Toast::showMessage(context, QStringLiteral("El acceso de soporte aún no está disponible."));
    co_return false;
}

const Provider<LoginCollaborators> loginCollaboratorsProvider{
    "loginCollaboratorsProvider", [](AppContext&) { return std::make_shared<LoginCollaboratorsStandIn>(); }};
