/*
 * Builds the card of a role in one pass: a stretching text column on the left, the edit and delete
 * buttons on the right. Neither button gets a click handler of its own; a PermissionGate made over
 * it takes the session, the permission key and the action to run. Texts and colours are read once,
 * in the constructor, so a changed role needs a new card.
 */
#include "presentation/screens/settings/users/role_card.h"

#include "core/design/app_tone.h"
#include "presentation/overlays/toast.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RoleCard::RoleCard(const RoleModel& role, const StateNotifier<AuthState>& session, std::function<void()> onEdit,
                   QWidget* parent)
    : QFrame(parent), _role(role) {
    setObjectName(QStringLiteral("roleCard"));
    // The cards share one object name; this property tells them apart.
    setProperty("roleName", role.name);
    setAttribute(Qt::WA_StyledBackground);
    // The #roleCard selector keeps background and border off the child widgets. HexArgb carries
    // the alpha of the border colour, which a plain name() would drop.
    setStyleSheet(QStringLiteral("#roleCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                      .arg(look::surface(this).name(), look::border(this).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 16, 16, 16);
    row->setSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = new QLabel(role.name, this);
    name->setObjectName(QStringLiteral("roleCardName"));
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    name->setFont(bold);
    texts->addWidget(name);
    // An absent description and an empty one are treated alike: both show the muted fallback text.
    const bool described = role.description && !role.description->isEmpty();
    auto* description = new QLabel(described ? *role.description : QStringLiteral("Sin descripción"), this);
    description->setObjectName(QStringLiteral("roleCardDescription"));
    description->setWordWrap(true);
    if (!described) setAppTone(description, AppTone::muted);
    texts->addWidget(description);
    // Stretch 1 gives spare width to the texts and so holds the buttons at the right edge.
    row->addLayout(texts, 1);

    auto* edit = new QPushButton(AppIcons::icon(QStringLiteral("edit"), look::primary(this)),
                                 QStringLiteral("Editar rol"), this);
    edit->setObjectName(QStringLiteral("roleCardEdit"));
    edit->setMinimumHeight(40);
    edit->setCursor(Qt::PointingHandCursor);
    edit->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 1px solid %2; "
                                       "border-radius: 10px; padding: 0 14px; min-height: 0px; }")
                            .arg(look::primary(this).name(), look::border(this).name(QColor::HexArgb)));
    // onEdit is moved into the gate here and must not be used further down.
    new PermissionGate(edit, session, QStringLiteral("roles.editar"), std::move(onEdit), PermissionGate::Look::padlock);
    row->addWidget(edit);

    auto* remove = new QPushButton(AppIcons::icon(QStringLiteral("delete"), look::error(this)), QString(), this);
    remove->setObjectName(QStringLiteral("roleCardDelete"));
    remove->setFixedSize(40, 40);
    remove->setToolTip(QStringLiteral("Eliminar rol"));
    remove->setCursor(Qt::PointingHandCursor);
    // The tint is the error colour at opacity 0.1; without HexArgb the alpha would be lost and the
    // button filled solid.
    remove->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: 10px; "
                                         "min-width: 0px; min-height: 0px; padding: 0px; }")
                              .arg(look::withOpacity(look::error(this), 0.1).name(QColor::HexArgb)));
    // There is no role deletion yet: the control only says so.
    new PermissionGate(
        remove, session, QStringLiteral("roles.eliminar"),
        [remove] {
            Toast::showMessage(remove, QStringLiteral("Función de eliminar aún no implementada en backend"),
                               ToastKind::warning);
        },
        PermissionGate::Look::padlock, QStringLiteral("Sin permiso"));
    row->addWidget(remove);
}

#include "moc_role_card.cpp"
