#pragma once
// The tiles of the settings hub, in their order, with the locks the session
// puts on them.

#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

struct AuthState;

struct SettingItem {
    QString icon{};
    QString title{};
    QString route{};  // empty when the tile runs `action` instead
    QColor accent{};
    bool locked = false;
    std::optional<QString> lockMessage{};
    std::function<void()> action{};
};

inline const QString kUsersLockMessage = QStringLiteral("Sin permisos para gestionar usuarios");

// `openSupport` is the action of the "Soporte" tile.
std::vector<SettingItem> settingItems(const AuthState& session, std::function<void()> openSupport);
