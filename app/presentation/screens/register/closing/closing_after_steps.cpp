/*
 * Works out which steps a closing owes and keeps them in a small JSON file. Writing with nothing
 * owed removes the file, so a missing file and a finished closing read the same. Reading takes a
 * document only when it is complete and of the right types, so a damaged file gives none rather
 * than half-known steps.
 */
#include "presentation/screens/register/closing/closing_after_steps.h"

#include "core/app_paths.h"
#include "core/files/saved_file.h"
#include "core/private_files.h"
#include "domain/printer_name.h"

#include <QFile>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

ClosingAfterSteps owedAfterClosing(qint64 closureId, const ClosingPreviewModel& settings, const QString& recipient,
                                   bool backupDue) {
    ClosingAfterSteps owed;
    owed.closureId = closureId;
    owed.print = settings.autoPrint && !isNoPrinter(settings.printerName);
    // An address of blanks only counts as no address, so no mail is owed.
    owed.mail = settings.emailClosureReportEnabled && !recipient.trimmed().isEmpty();
    owed.backup = backupDue;
    return owed;
}

namespace ClosingAfterStepsFile {

namespace {
// A file this small is all the steps ever take; anything longer is not one.
constexpr qint64 kMaxFileSize = 4096;
}  // namespace

QString filePath() { return AppPaths::applicationSupport() + QStringLiteral("/closing_after_steps.json"); }

QByteArray toJson(const ClosingAfterSteps& steps) {
    const ordered_json document = {
        {"closureId", steps.closureId}, {"print", steps.print}, {"mail", steps.mail}, {"backup", steps.backup}};
    return QByteArray::fromStdString(document.dump());
}

std::optional<ClosingAfterSteps> fromJson(const QByteArray& bytes) {
    // With the last argument false a syntax error gives a discarded value instead of throwing;
    // that is no object, so the next check turns it away.
    const ordered_json document = ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!document.is_object()) return std::nullopt;
    const auto id = document.find("closureId");
    if (id == document.end() || !id->is_number_integer() || id->get<qint64>() <= 0) return std::nullopt;
    ClosingAfterSteps steps;
    steps.closureId = id->get<qint64>();
    for (auto [key, flag] :
         {std::pair{"print", &steps.print}, std::pair{"mail", &steps.mail}, std::pair{"backup", &steps.backup}}) {
        const auto found = document.find(key);
        // One absent or mistyped flag rejects the whole document: {"closureId":12,"print":true}
        // gives none, as "mail" is missing.
        if (found == document.end() || !found->is_boolean()) return std::nullopt;
        *flag = found->get<bool>();
    }
    return steps;
}

std::optional<ClosingAfterSteps> read() {
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return std::nullopt;
    return fromJson(file.read(kMaxFileSize));
}

bool write(const ClosingAfterSteps& steps) {
    if (!steps.any()) {
        clear();
        return true;
    }
    if (!PrivateFiles::ensureOwnFolder(AppPaths::applicationSupport())) return false;
    SavedFile::Writer file(filePath(), SavedFile::Access::ownerOnly);
    const QByteArray bytes = toJson(steps);
    // The order matters: a failed open or a short write stops the chain before commit().
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void clear() { SavedFile::remove(filePath()); }

}  // namespace ClosingAfterStepsFile
