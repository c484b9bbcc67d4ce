/*
 * Describes the categories columns and builds their row type and change set, with the name as the
 * one required value.
 */
#pragma once
// Product categories of the catalogue.

#include "infrastructure/database/schema/row_types.h"

#define CATEGORIES_COLUMNS(C)               \
    C(qint64, id, "id", autoIncrementKey()) \
    C(QString, name, "name", spec())        \
    C(Opt<QString>, description, "description", spec())

// description stays unset here; a caller that has one sets it on the returned change set.
TOLVANO_ROW_TYPES(
    Category, CategoriesCompanion, CATEGORIES_COLUMNS, static CategoriesCompanion insert(QString name) {
        CategoriesCompanion values;
        values.name = std::move(name);
        return values;
    })
