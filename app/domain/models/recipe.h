#pragma once
// A recipe as the recipe screens handle it; the recipe store maps it to and
// from its row.

#include "domain/models/recipe_ingredient.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct Recipe {
    // Absent for a recipe not stored yet.
    std::optional<qint64> id;
    QString name;
    // "masa" or "producto".
    QString type;
    // "porKilo" or "personalizada".
    QString scaleMode;
    std::optional<qint64> productId;
    std::optional<QString> massTypeId;
    QList<RecipeIngredient> ingredients;
    QStringList instructions;
    std::optional<QString> observations;
    int version = 1;
    QDateTime createdAt;
    QDateTime updatedAt;
};
