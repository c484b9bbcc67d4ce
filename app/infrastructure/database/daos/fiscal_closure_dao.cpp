/*
 * Stores the cash register's closures and hands them out as domain models, converting each stored
 * row on the way. Opening goes through the lookup for an open closure first, so a second opening
 * returns the id of the first instead of adding a row. The later updates each set a few columns of
 * one row, found by its id, and leave the others alone. The status travels as text in the table
 * and as an enum in the model.
 */
#include "infrastructure/database/daos/fiscal_closure_dao.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/console_output.h"
#include "infrastructure/database/app_database.h"

#include <stdexcept>

namespace {
FiscalClosureModel toModel(const FiscalClosure& row) {
    FiscalClosureModel model;
    model.id = row.id;
    model.startDateTime = row.startDateTime;
    model.endDateTime = row.endDateTime;
    model.openingAmount = row.openingAmount;
    model.totalCash = row.totalCash;
    model.totalCard = row.totalCard;
    // The inverse of closureStatusText, which the queries and writes below use; both must agree on
    // the stored words.
    model.status = closureStatusFromText(row.status);
    model.balanceStatus = row.balanceStatus;
    model.observations = row.observations;
    return model;
}

// Lets the single-row lookups pass their result straight through: no row stays no model.
std::optional<FiscalClosureModel> toModel(const std::optional<FiscalClosure>& row) {
    if (!row) return std::nullopt;
    return toModel(*row);
}
}  // namespace

std::optional<FiscalClosureModel> FiscalClosureDao::getOpenClosure() {
    return toModel(database().fiscalClosures().selectSingle(QStringLiteral("WHERE status = ? ORDER BY id ASC LIMIT 1"),
                                                            {closureStatusText(ClosureStatus::open)}));
}

std::vector<FiscalClosureModel> FiscalClosureDao::getAllClosures() {
    std::vector<FiscalClosureModel> closures;
    for (const FiscalClosure& row : database().fiscalClosures().select()) closures.push_back(toModel(row));
    return closures;
}

// Two queries make up the result. With ids 1 to 10 and `newest` 3, the first gives 10, 9, 8
// whatever their status; the second adds closed ones below 8 that ended after `closedAfter`, say 7
// and 6. The id bound keeps a closure from appearing twice and the whole list in descending order.
std::vector<FiscalClosureModel> FiscalClosureDao::getRecentClosures(const QDateTime& closedAfter, int newest) {
    std::vector<FiscalClosureModel> closures;
    for (const FiscalClosure& row :
         database().fiscalClosures().select(QStringLiteral("ORDER BY id DESC LIMIT ?"), {qint64(newest)}))
        closures.push_back(toModel(row));
    // Without a row there is no lowest id to bound the second query, and back() on an empty vector
    // is undefined.
    if (closures.empty()) return closures;
    // The older ones of the window; the newest are in already.
    for (const FiscalClosure& row : database().fiscalClosures().select(
             QStringLiteral("WHERE status = ? AND end_date_time > ? AND id < ? ORDER BY id DESC"),
             {closureStatusText(ClosureStatus::closed), closedAfter, closures.back().id}))
        closures.push_back(toModel(row));
    return closures;
}

std::optional<qint64> FiscalClosureDao::lastClosedId() {
    const SqlValue last =
        database().connection().queryValue(QStringLiteral("SELECT MAX(id) FROM fiscal_closures WHERE status = ?"),
                                           {closureStatusText(ClosureStatus::closed)});
    // MAX over no matching rows still yields one row, holding NULL, so the value is then not an
    // integer and the result is none.
    const auto* id = std::get_if<qint64>(&last.storage());
    return id ? std::optional(*id) : std::nullopt;
}

std::optional<FiscalClosureModel> FiscalClosureDao::getById(qint64 id) {
    return toModel(database().fiscalClosures().selectSingle(QStringLiteral("WHERE id = ?"), {id}));
}

qint64 FiscalClosureDao::openClosure(double openingAmount) {
    // When a closure is open already, its own opening amount stands and the one passed in is not
    // used.
    if (const auto open = getOpenClosure()) {
        consoleLine(
            QStringLiteral("🛡️ [FiscalClosureDao] Ya existe cierre #%1. Retornando existente.").arg(open->id));
        return open->id;
    }
    FiscalClosuresCompanion values =
        FiscalClosuresCompanion::insert(Clock::system().now(), closureStatusText(ClosureStatus::open));
    values.openingAmount = openingAmount;
    values.totalCash = 0.0;
    values.totalCard = 0.0;
    values.observations = std::nullopt;
    values.balanceStatus = QStringLiteral("ok");
    try {
        return database().fiscalClosures().insert(values);
    } catch (const std::exception& error) {
        // Another opening won the race; the unique index refused this one.
        const QString reason = exceptionMessage(error);
        consoleLine(QStringLiteral("🛡️ [FiscalClosureDao] Error al intentar abrir (posible duplicado): ") +
                    reason);
        // Looks again after the failed insert: a closure opened in the meantime is as good a
        // result as a new one. If none is found, the failure had another cause, and its text goes
        // into the exception.
        if (const auto open = getOpenClosure()) {
            consoleLine(QStringLiteral("✅ [FiscalClosureDao] Recuperado exitosamente el cierre #%1.").arg(open->id));
            return open->id;
        }
        throw std::runtime_error(
            (QStringLiteral("No se pudo abrir cierre ni recuperar el existente: ") + reason).toStdString());
    }
}

void FiscalClosureDao::updateClosure(qint64 id, const QDateTime& endDateTime,
                                     const std::optional<QString>& balanceStatus) {
    FiscalClosuresCompanion values;
    values.status = closureStatusText(ClosureStatus::closed);
    values.endDateTime = endDateTime;
    // Left unset, the field is not part of the update, so the stored balance status survives.
    if (balanceStatus) values.balanceStatus = *balanceStatus;
    database().fiscalClosures().update(values, QStringLiteral("id = ?"), {id});
}

void FiscalClosureDao::updateObservations(qint64 id, const std::optional<QString>& observations) {
    FiscalClosuresCompanion values;
    // Assigned in both cases, unlike the balance status above, so that none clears the column.
    // Trimming serves the test only: " ok " is stored with its blanks, while a text of blanks
    // becomes NULL.
    values.observations = observations && !observations->trimmed().isEmpty() ? observations : std::nullopt;
    database().fiscalClosures().update(values, QStringLiteral("id = ?"), {id});
}

void FiscalClosureDao::updateTotalCash(qint64 id, double totalCash) {
    FiscalClosuresCompanion values;
    values.totalCash = totalCash;
    database().fiscalClosures().update(values, QStringLiteral("id = ?"), {id});
}
