/*
 * Shows the state of the roles provider as a page: a fixed header with the gated add button over a
 * scroll area whose face is loading, error, empty or the cards. The constructor connects the
 * provider's change signal to showRoles and calls it once, so the current state appears without
 * waiting for a change. showRoles rebuilds the cards from scratch; a save in the role editor
 * reaches the page through the provider, which the editor reloads.
 */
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
#include "presentation/widgets/common/async_state_view.h"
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
    // The button's own handler is empty on purpose of the gate below, which holds the action that
    // opens the editor.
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
    // Each face sits at the top of the page, above a stretch.
    auto face = [scroll](QWidget* content, Qt::Alignment alignment) {
        auto* page = new QWidget(scroll);
        auto* faceColumn = new QVBoxLayout(page);
        faceColumn->setContentsMargins(0, 0, 0, 0);
        // Adding the content to this layout makes the page its parent, in place of the scroll area
        // it was created with.
        faceColumn->addWidget(content, 0, alignment);
        faceColumn->addStretch();
        return page;
    };
    auto* error = new QLabel(scroll);
    error->setObjectName(QStringLiteral("rolesError"));
    error->setWordWrap(true);
    setAppTone(error, AppTone::error);
    auto* empty = new QLabel(QStringLiteral("No hay roles creados."), scroll);
    empty->setObjectName(QStringLiteral("rolesEmpty"));
    _list = new QWidget(scroll);
    _listLayout = new QVBoxLayout(_list);
    _listLayout->setContentsMargins(0, 0, 0, 0);
    _listLayout->setSpacing(14);
    // The error label gets no alignment, so it can use the full width to wrap, while spinner and
    // empty text are centred. The list goes in without face(), because showRoles ends it with a
    // stretch of its own.
    _state = new AsyncStateView({.loading = face(new BusyIndicator(32, scroll), Qt::AlignHCenter),
                                 .error = face(error, {}),
                                 .errorText = error,
                                 .empty = face(empty, Qt::AlignHCenter),
                                 .data = _list,
                                 .sizeToShownFace = true},
                                scroll);
    _state->setObjectName(QStringLiteral("rolesList"));
    scroll->setWidget(_state);
    column->addWidget(scroll, 1);

    // Connected last: showRoles needs _state and _listLayout to be set.
    connect(&_deps.roles.get(), &NotifierBase::changed, this, &RolesScreen::showRoles);
    showRoles();
}

void RolesScreen::showRoles() {
    // The old cards go before the state is looked at, so none stay behind when it is loading or
    // failed.
    while (QLayoutItem* item = _listLayout->takeAt(0)) {
        // Deleting a layout item does not delete its widget. deleteLater lets a card finish an
        // event it may still be handling; the stretch has no widget.
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const auto* roles = _state->follow(_deps.roles->state(), QStringLiteral("Error al cargar roles: "));
    if (!roles) return;
    AuthNotifier& session = _deps.auth.get();
    // The lambda copies the role, since a reload can replace the provider's list while the card
    // still exists.
    for (const RoleModel& role : *roles)
        _listLayout->addWidget(new RoleCard(
            role, session, [this, role] { showRoleModal(this, _deps, true, role); }, _list));
    _listLayout->addStretch();
    // With no roles the flag is true, which selects the empty face over a bare list.
    _state->showData(roles->empty());
}

#include "moc_roles_screen.cpp"
