#pragma once
// A role as the administration screens pass it around.

#include <QString>
#include <optional>

struct RoleModel {
    qint64 id = 0;
    QString name;
    // An empty text entered in the editor stays an empty text.
    std::optional<QString> description;

    bool operator==(const RoleModel&) const = default;
};
