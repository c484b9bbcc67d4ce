#pragma once
// The active users as tiles, three to a row; a tap picks that user name.

#include "domain/models/user_model.h"

#include <QList>
#include <QWidget>
#include <functional>

class QuickUserSelector : public QWidget {
    Q_OBJECT
public:
    QuickUserSelector(std::function<void(const QString&)> onSelected, QWidget* parent = nullptr);

    // Rebuilds the tiles; `selected` is highlighted when a name equals it exactly.
    void setUsers(const QList<UserModel>& users, const QString& selected);

private:
    std::function<void(const QString&)> _onSelected;
    QWidget* _grid;
};
