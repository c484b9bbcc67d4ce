#include "presentation/screens/auth/quick_user_selector.h"

#include "presentation/utils/shell_colors.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    while (auto* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<UserModel> active;
    for (const auto& user : users)
        if (user.isActive) active << user;
    setVisible(!active.isEmpty());
    const bool compact = active.size() > 3;
    const QColor primary = look::primary(this);
    int index = 0;
    for (const auto& user : active) {
        const bool isSelected = user.username == selected;
        auto* tile = new QPushButton((isSelected ? QStringLiteral("✓ ") : QStringLiteral("👤 ")) + user.username, _grid);
        tile->setObjectName(QStringLiteral("userTile_") + user.username);
        tile->setCheckable(true);
        tile->setChecked(isSelected);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(compact ? 52 : 84);
        tile->setStyleSheet(QStringLiteral("QPushButton { border: %1px solid %2; border-radius: 12px; color: %3;"
                                           " font-weight: 600; background: transparent; }")
                                .arg(isSelected ? 3 : 1)
                                .arg(isSelected ? primary.name() : look::border(this).name(QColor::HexArgb))
                                .arg(isSelected ? primary.name() : look::onSurface(this).name()));
        connect(tile, &QPushButton::clicked, this, [this, name = user.username] { _onSelected(name); });
        grid->addWidget(tile, index / 3, index % 3);
        ++index;
    }
}
