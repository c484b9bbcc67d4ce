/*
 * Shows the active users as a grid of tiles and reports the tapped name through a callback. The
 * constructor makes only the heading and an empty grid; setUsers throws the old tiles away and
 * builds new ones, so a changed user list or selection shows only after another call. The selected
 * tile also carries a check badge, which an event filter keeps in its corner.
 */
#include "presentation/screens/auth/quick_user_selector.h"

#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Keeps a badge at the top right corner of the widget it watches.
class CornerPin : public QObject {
public:
    // The badge is only borrowed: setUsers makes both it and this pin children of the tile, so
    // they are destroyed together with it.
    CornerPin(QWidget* badge, QObject* parent) : QObject(parent), _badge(badge) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const auto* tile = static_cast<QWidget*>(watched);
            // A tile 200 wide puts the 18 wide badge at x 176, 6 pixels from the right edge.
            _badge->move(tile->width() - _badge->width() - 6, 6);
        }
        // False lets the tile go on to handle the event itself.
        return false;
    }

private:
    QWidget* _badge;
};

}  // namespace

QuickUserSelector::QuickUserSelector(std::function<void(const QString&)> onSelected, QWidget* parent)
    : QWidget(parent), _onSelected(std::move(onSelected)) {
    setObjectName(QStringLiteral("quickUserSelector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* heading = new QLabel(QStringLiteral("Selecciona tu usuario"), this);
    heading->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(heading);
    _grid = new QWidget(this);
    new QGridLayout(_grid);
    column->addWidget(_grid);
}

void QuickUserSelector::setUsers(const QList<UserModel>& users, const QString& selected) {
    auto* grid = static_cast<QGridLayout*>(_grid->layout());
    // takeAt gives back only the layout item; without deleting the widget too, the old tile would
    // stay visible as a child of the grid.
    while (auto* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<UserModel> active;
    for (const auto& user : users)
        if (user.isActive) active << user;
    // Without active users the heading disappears as well, not just the grid.
    setVisible(!active.isEmpty());
    // Three tiles fill one row; from the fourth on there are more rows, so the tiles shrink from
    // 84 to 52 in minimum height.
    const bool compact = active.size() > 3;
    const QColor primary = look::primary(this);
    int index = 0;
    for (const auto& user : active) {
        const bool isSelected = user.username == selected;
        auto* tile = new QPushButton(user.username, _grid);
        tile->setObjectName(QStringLiteral("userTile_") + user.username);
        tile->setIcon(AppIcons::icon(QStringLiteral("account_circle"), isSelected ? primary : look::muted(this)));
        tile->setIconSize(compact ? QSize(22, 22) : QSize(32, 32));
        if (isSelected) {
            auto* badge = new QLabel(tile);
            badge->setObjectName(QStringLiteral("userTileCheck"));
            badge->setPixmap(AppIcons::pixmap(QStringLiteral("check_circle"), primary, 18, devicePixelRatioF()));
            badge->setFixedSize(18, 18);
            badge->move(6, 6);  // placed at the top right once the tile has its width
            // A tap on the badge goes through to the tile beneath.
            badge->setAttribute(Qt::WA_TransparentForMouseEvents);
            tile->installEventFilter(new CornerPin(badge, tile));
        }
        tile->setCheckable(true);
        tile->setChecked(isSelected);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(compact ? 52 : 84);
        tile->setStyleSheet(QStringLiteral("QPushButton { border: %1px solid %2; border-radius: 12px; color: %3;"
                                           " font-weight: 600; background: transparent; }")
                                .arg(isSelected ? 3 : 1)
                                .arg(isSelected ? primary.name() : look::border(this).name(QColor::HexArgb))
                                .arg(isSelected ? primary.name() : look::onSurface(this).name()));
        // The name is captured as a copy because the list looped over ends with this call.
        connect(tile, &QPushButton::clicked, this, [this, name = user.username] { _onSelected(name); });
        // Index 4, the fifth user, lands in row 1, column 1.
        grid->addWidget(tile, index / 3, index % 3);
        ++index;
    }
}

#include "moc_quick_user_selector.cpp"
