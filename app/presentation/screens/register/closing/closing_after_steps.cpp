#include "presentation/screens/register/closing/closing_after_steps.h"

#include "core/app_paths.h"
#include "core/private_files.h"

#include <QFile>
#include <QSaveFile>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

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
    const ordered_json document = ordered_json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (!document.is_object()) return std::nullopt;
    const auto id = document.find("closureId");
    if (id == document.end() || !id->is_number_integer() || id->get<qint64>() <= 0) return std::nullopt;
    ClosingAfterSteps steps;
    steps.closureId = id->get<qint64>();
    for (auto [key, flag] :
         {std::pair{"print", &steps.print}, std::pair{"mail", &steps.mail}, std::pair{"backup", &steps.backup}}) {
        const auto found = document.find(key);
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
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(PrivateFiles::kFilePermissions);
    file.write(toJson(steps));
    return file.commit();
}

void clear() { QFile::remove(filePath()); }

}  // namespace ClosingAfterStepsFile
