#pragma once
// The role list of the roles screen and the user editor.

#include "core/state/list_notifier.h"
#include "domain/models/role_model.h"

class RoleRepository;

class RolesNotifier final : public ListNotifier<RoleModel> {
public:
    // Starts in loading; the provider asks for the first load.
    explicit RolesNotifier(RoleRepository& repository) : _repository(repository) {}

    void loadRoles();

private:
    RoleRepository& _repository;
};
