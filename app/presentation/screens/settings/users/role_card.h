#pragma once
// One role of the roles page: name, description, and the edit and delete
// controls, each gated on its key.

#include "core/state/state_notifier.h"
#include "domain/models/role_model.h"
#include "presentation/providers/auth/auth_state.h"

#include <QFrame>
#include <functional>

class RoleCard : public QFrame {
    Q_OBJECT
public:
    RoleCard(const RoleModel& role, const StateNotifier<AuthState>& session, std::function<void()> onEdit,
             QWidget* parent = nullptr);

    const RoleModel& role() const { return _role; }

private:
    RoleModel _role;
};
