#include "presentation/screens/settings/users/roles_screen.h"

#include "core/design/app_tone.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/providers/users/roles_notifier.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/screens/settings/users/role_card.h"
#include "presentation/screens/settings/users/role_modal.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_button.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/busy_indicator.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

RolesScreen::RolesScreen(const UsersScreenDeps& deps, QWidget* parent) : QWidget(parent), _deps(deps) {
    setObjectName(QStringLiteral("RolesScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 24);
    column->setSpacing(20);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(editor_parts::backArrow(this, QStringLiteral("/ajustes/usuarios")));
    header->addWidget(editor_parts::pageTitle(this, QStringLiteral("Roles y permisos")));
    header->addStretch();
    auto* add = new AppButton(
        QStringLiteral("Agregar rol"), [] {}, AppButtonVariant::primary,
        AppIcons::icon(QStringLiteral("add"), look::onPrimary(this)), this);
    add->setObjectName(QStringLiteral("rolesAdd"));
    add->setMinimumWidth(170);
    new PermissionGate(
        add, _deps.auth.get(), QStringLiteral("roles.crear"), [this] { showRoleModal(this, _deps); },
        PermissionGate::Look::padlock);
    header->addWidget(add);
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _list = new QWidget(scroll);
    _list->setObjectName(QStringLiteral("rolesList"));
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(14);
    scroll->setWidget(_list);
    column->addWidget(scroll, 1);

    connect(&_deps.roles.get(), &NotifierBase::changed, this, &RolesScreen::showRoles);
    showRoles();
}

void RolesScreen::showRoles() {
    while (QLayoutItem* item = _listLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const auto& state = _deps.roles->state();
    if (state.isLoading()) {
        _listLayout->addWidget(new BusyIndicator(32, _list), 0, Qt::AlignHCenter);
    } else if (state.isError()) {
        auto* error = new QLabel(QStringLiteral("Error al cargar roles: ") + state.error(), _list);
        error->setObjectName(QStringLiteral("rolesError"));
        error->setWordWrap(true);
        setAppTone(error, AppTone::error);
        _listLayout->addWidget(error);
    } else if (state.value()->empty()) {
        auto* empty = new QLabel(QStringLiteral("No hay roles creados."), _list);
        empty->setObjectName(QStringLiteral("rolesEmpty"));
        _listLayout->addWidget(empty, 0, Qt::AlignHCenter);
    } else {
        AuthNotifier& session = _deps.auth.get();
        for (const RoleModel& role : *state.value())
            _listLayout->addWidget(new RoleCard(
                role, session, [this, role] { showRoleModal(this, _deps, true, role); }, _list));
    }
    _listLayout->addStretch();
}

#include "moc_roles_screen.cpp"
