#pragma once

#include <QString>
#include <optional>

struct CategoryModel {
    int id = 0;
    QString name;
    std::optional<QString> description;
};
