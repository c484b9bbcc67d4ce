#pragma once
// Product categories of the catalogue.

#include "infrastructure/database/schema/table.h"

#define CATEGORIES_COLUMNS(C)               \
    C(qint64, id, "id", autoIncrementKey()) \
    C(QString, name, "name", spec())        \
    C(Opt<QString>, description, "description", spec())

TOLVANO_TABLE(
    Category, CategoriesCompanion, CategoriesTable, "categories", CATEGORIES_COLUMNS,
    static CategoriesCompanion insert(QString name) {
        CategoriesCompanion values;
        values.name = std::move(name);
        return values;
    })
