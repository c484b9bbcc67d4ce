/*
 * Gives the opening words of an insert, trailing space included, so that _insert can append the
 * quoted table name directly.
 */
#include "infrastructure/database/schema/table.h"

QString insertVerb(InsertMode mode) {
    switch (mode) {
        case InsertMode::insertOrIgnore:
            return QStringLiteral("INSERT OR IGNORE INTO ");
        case InsertMode::insertOrReplace:
            return QStringLiteral("INSERT OR REPLACE INTO ");
        default:
            return QStringLiteral("INSERT INTO ");
    }
}
