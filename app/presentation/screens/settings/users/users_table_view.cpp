/*
 * Draws the account list as one of several faces of an AsyncStateView. The error and empty faces
 * are built once in the constructor, while the face with the rows is thrown away and rebuilt by
 * each showUsers call. Header and rows are separate layouts that line up because they share the
 * same stretch factors and side margins. A row keeps its own copy of the account and hands it to
 * the callbacks given at construction, so the view itself changes no data.
 */
#include "presentation/screens/settings/users/users_table_view.h"

#include "core/design/app_tone.h"
#include "domain/models/user_model.h"
#include "presentation/screens/settings/users/editor_parts.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"
#include "presentation/widgets/common/async_state_view.h"
#include "presentation/widgets/common/permission_gate.h"
#include "presentation/widgets/common/status_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// "Usuario" takes twice the room of each other column.
constexpr int kStretch[] = {2, 1, 1, 1};

QLabel* headerCell(const QString& text, QWidget* parent) {
    auto* cell = new QLabel(text, parent);
    QFont font = cell->font();
    font.setBold(true);
    cell->setFont(font);
    setAppTone(cell, AppTone::muted);
    return cell;
}

// The button carries no text, so the tooltip alone tells the user what it does. A 20 pixel icon in
// a 36 pixel square leaves 8 pixels on each side.
QPushButton* iconButton(const QString& icon, const QColor& color, const QString& tip, const char* name,
                        QWidget* parent) {
    auto* button = new QPushButton(AppIcons::icon(icon, color), QString(), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setFixedSize(36, 36);
    button->setIconSize(QSize(20, 20));
    editor_parts::flatLook(button);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

}  // namespace

// The session is kept by reference and passed to the gates of rows built much later, so the
// notifier must outlive this view.
UsersTableView::UsersTableView(const StateNotifier<AuthState>& session, std::function<void(const UserModel&)> onEdit,
                               std::function<void(const UserModel&)> onDelete, QWidget* parent)
    : QWidget(parent), _session(session), _onEdit(std::move(onEdit)), _onDelete(std::move(onDelete)) {
    setObjectName(QStringLiteral("UsersTable"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* error = new QWidget(this);
    auto* errorColumn = new QVBoxLayout(error);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    auto* errorText = new QLabel(error);
    errorText->setObjectName(QStringLiteral("usersError"));
    errorText->setWordWrap(true);
    setAppTone(errorText, AppTone::error);
    errorColumn->addWidget(errorText);
    errorColumn->addStretch();

    auto* empty = new QWidget(this);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setContentsMargins(0, 0, 0, 0);
    emptyColumn->setSpacing(0);
    // The empty face gets a header of its own, since only one face shows at a time and the column
    // titles should stay visible without accounts.
    addHeader(emptyColumn, empty);
    auto* note = new QWidget(empty);
    note->setObjectName(QStringLiteral("usersEmpty"));
    auto* noteColumn = new QVBoxLayout(note);
    auto* icon = new QLabel(note);
    // The device pixel ratio is passed along so that the 48 pixel icon stays sharp on high-density
    // screens.
    icon->setPixmap(AppIcons::pixmap(QStringLiteral("group"), look::muted(this), 48, devicePixelRatioF()));
    noteColumn->addWidget(icon, 0, Qt::AlignHCenter);
    noteColumn->addWidget(new QLabel(QStringLiteral("Aún no hay usuarios registrados"), note), 0, Qt::AlignHCenter);
    emptyColumn->addWidget(note);
    emptyColumn->addStretch();

    // No data face is given here: showUsers supplies one when there are rows to show.
    _state = new AsyncStateView(
        {.spinnerSize = 32, .error = error, .errorText = errorText, .empty = empty, .sizeToShownFace = true}, this);
    rows->addWidget(_state);
}

// Called once for the empty face and again for every new data face. The left and right margins of
// 16 equal those in row(), and changing one alone would shift the titles off their columns.
void UsersTableView::addHeader(QVBoxLayout* column, QWidget* face) {
    auto* header = new QWidget(face);
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(16, 10, 16, 10);
    const QString titles[] = {QStringLiteral("Usuario"), QStringLiteral("Rol"), QStringLiteral("Estado"),
                              QStringLiteral("Acciones")};
    // The factors 2, 1, 1, 1 add up to 5, so of 500 free pixels the name column gets about 200 and
    // the others about 100 each. The bound of 4 must match both arrays.
    for (int i = 0; i < 4; ++i) line->addWidget(headerCell(titles[i], header), kStretch[i]);
    column->addWidget(header);
    auto* divider = new QFrame(face);
    divider->setFixedHeight(1);
    // HexArgb keeps the alpha of the border colour; the default name() would drop it and draw a
    // translucent line opaque.
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(look::border(this).name(QColor::HexArgb)));
    column->addWidget(divider);
}

// Expects to be called with each new state of the list. The old rows go first, then follow() takes
// in the state and yields the list if there is one, and only then is a new face built and shown.
void UsersTableView::showUsers(const Users& users) {
    // The rows are built anew for each list, as a new list starts at its top.
    if (_data) {
        // The state view must let go of the face before it is deleted, or it would be left with a
        // dangling pointer.
        _state->replaceData(nullptr);
        _data->hide();
        // deleteLater keeps the old rows alive until control is back in the event loop, so a click
        // handler still running in one of them does not lose its button. Until then hide() keeps
        // them off the screen.
        _data->deleteLater();
        _data = nullptr;
    }
    const std::vector<UserWithRoleModel>* list = _state->follow(users, QStringLiteral("Error al cargar usuarios: "));
    // A null list means there are no accounts to lay out. `_data` stays null, and the next call
    // has nothing to remove.
    if (!list) return;
    if (!list->empty()) {
        _data = new QWidget(this);
        auto* face = new QVBoxLayout(_data);
        face->setContentsMargins(0, 0, 0, 0);
        face->setSpacing(0);
        addHeader(face, _data);
        // The header sits outside the scroll area and stays in place while the rows move. The
        // resizable setting stretches the rows to the width of the area, which the column
        // alignment relies on.
        auto* scroll = new QScrollArea(_data);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* rows = new QWidget(scroll);
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        int index = 0;
        for (const UserWithRoleModel& entry : *list) column->addWidget(row(entry, index++));
        // Takes up the spare height, so that a short list stays at the top instead of spreading
        // out.
        column->addStretch();
        scroll->setWidget(rows);
        face->addWidget(scroll, 1);
        _state->replaceData(_data);
    }
    // With an empty list no face was built above, and the flag asks for the empty one instead.
    _state->showData(list->empty());
}

// Builds one line without a parent; adding it to the column in showUsers gives it one. The index
// serves only the striping.
QWidget* UsersTableView::row(const UserWithRoleModel& entry, int index) {
    // A copy, because the entry belongs to the notifier's list and may be gone by the time a
    // button is clicked. The lambdas below copy it again for themselves.
    const UserModel user = entry.user;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("userRow"));
    row->setProperty("username", user.username);
    row->setAttribute(Qt::WA_StyledBackground);
    // Odd indexes get a tint of 3 percent: row 0 is plain, row 1 tinted, row 2 plain. The
    // "#userRow" selector keeps the tint from being applied again to the child widgets.
    if (index % 2 == 1)
        row->setStyleSheet(QStringLiteral("#userRow { background: %1; }")
                               .arg(look::withOpacity(look::onSurface(this), 0.03).name(QColor::HexArgb)));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(16, 8, 16, 8);

    auto* name = new QPushButton(user.username, row);
    name->setObjectName(QStringLiteral("userRowName"));
    name->setCursor(Qt::PointingHandCursor);
    editor_parts::flatLook(name, QStringLiteral("text-align: left; font-weight: 600; color: %1; padding: 4px 6px;")
                                     .arg(look::onSurface(this).name()));
    // The name is a second way into the editor, under the same permission as the pencil button
    // further on.
    new PermissionGate(name, _session, QStringLiteral("usuarios.editar"), [this, user] { _onEdit(user); });
    line->addWidget(name, kStretch[0]);

    auto* role = new QLabel(entry.roleName.value_or(QStringLiteral("Sin rol")), row);
    role->setObjectName(QStringLiteral("userRowRole"));
    line->addWidget(role, kStretch[1]);

    auto* badgeCell = new QWidget(row);
    auto* badgeLine = new QHBoxLayout(badgeCell);
    badgeLine->setContentsMargins(0, 0, 0, 0);
    const QColor stateColor = user.isActive ? look::success(this) : look::error(this);
    auto* badge = new QLabel(user.isActive ? QStringLiteral("Activo") : QStringLiteral("Inactivo"), badgeCell);
    badge->setObjectName(QStringLiteral("userRowState"));
    // Text and background come from one colour, the background at 12 percent opacity, so both
    // follow the state together.
    setChipLook(badge,
                {.ink = stateColor, .fill = look::withOpacity(stateColor, 0.12), .paddingY = 3, .fontWeight = 600});
    badgeLine->addWidget(badge);
    badgeLine->addStretch();
    line->addWidget(badgeCell, kStretch[2]);

    auto* actions = new QWidget(row);
    auto* actionLine = new QHBoxLayout(actions);
    actionLine->setContentsMargins(0, 0, 0, 0);
    actionLine->setSpacing(4);
    auto* edit = iconButton(QStringLiteral("edit"), look::primary(this), QStringLiteral("Editar usuario"),
                            "userRowEdit", actions);
    new PermissionGate(edit, _session, QStringLiteral("usuarios.editar"), [this, user] { _onEdit(user); });
    actionLine->addWidget(edit);
    const bool protectedAccount = isProtectedAccount(user);
    auto* remove =
        iconButton(QStringLiteral("delete"), protectedAccount ? look::muted(this) : look::error(this),
                   protectedAccount ? QStringLiteral("No se puede eliminar") : QStringLiteral("Eliminar usuario"),
                   "userRowDelete", actions);
    // The protected account gets a disabled button and no gate, so no delete action is attached to
    // it at all. Its edit controls stay, and UsersScreen decides at the click whether the editor
    // may open.
    if (protectedAccount)
        remove->setEnabled(false);
    else
        new PermissionGate(remove, _session, QStringLiteral("usuarios.eliminar"), [this, user] { _onDelete(user); });
    actionLine->addWidget(remove);
    actionLine->addStretch();
    line->addWidget(actions, kStretch[3]);
    return row;
}

#include "moc_users_table_view.cpp"
