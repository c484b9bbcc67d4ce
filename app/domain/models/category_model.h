/*
 * Holds a category as plain data; the description may be absent.
 */
#pragma once

#include <QString>
#include <optional>

struct CategoryModel {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
};
