/*
 * Keeps a JSON file with the initial admin password and the client id, each made on first demand.
 * The ensure functions read the whole file, return a stored value that is not empty, and otherwise
 * generate one, write the file back and only then return it. A failed read throws before anything
 * is written, so a damaged file stays as it was. The login's plain query turns that failure into a
 * log entry and empty text.
 */
#include "core/installation_settings.h"

#include "core/app_error.h"
#include "core/app_paths.h"
#include "core/files/saved_file.h"
#include "core/log_sink.h"
#include "core/random.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kInitialAdminPassword = "initialAdminPassword";
constexpr const char* kClientId = "clientId";

// The file's settings; an empty object when the file is missing. Throws when
// it exists but is not a JSON object.
Json readSettings() {
    QFile file(InstallationSettings::filePath());
    if (!file.exists()) return Json::object();
    if (!file.open(QIODevice::ReadOnly))
        throw InstallationSettingsError(
            ("No se pudo leer el archivo de ajustes de la instalación: " + file.errorString()).toStdString());
    const QByteArray bytes = file.readAll();
    // With exceptions turned off, a syntax error gives a discarded value, which is not an object.
    // Broken JSON, an empty file and valid JSON of another kind, such as a list, therefore all
    // meet the same check below.
    Json settings = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (!settings.is_object())
        throw InstallationSettingsError(
            (QStringLiteral("El archivo de ajustes de la instalación está dañado: ") + file.fileName() +
             QStringLiteral("\n\nQué hacer: cierre el programa, mueva ese archivo a otra carpeta y abra el programa "
                            "de nuevo. Si el negocio aún no estaba configurado, el ingreso mostrará una contraseña "
                            "inicial nueva para «admin»; si ya lo estaba, ingrese como siempre. Si sigue igual, "
                            "llame a soporte."))
                .toStdString());
    return settings;
}

void writeSettings(const Json& settings) {
    // It holds a password: readable by this user only.
    SavedFile::Writer file(InstallationSettings::filePath(), SavedFile::Access::ownerOnly);
    const std::string text = settings.dump(2) + "\n";
    // The chain stops at the first failure, so commit runs only after the file opened and the
    // write reported no error.
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(text.data(), qint64(text.size())) >= 0 && file.commit();
    if (!written)
        throw InstallationSettingsError(
            ("No se pudo guardar el archivo de ajustes de la instalación: " + file.errorString()).toStdString());
}

QString storedText(const Json& settings, const char* key) {
    const auto it = settings.find(key);
    // A missing key and a value of another type both read as empty, so the ensure functions
    // replace a number stored under the key as if nothing were there.
    if (it == settings.end() || !it->is_string()) return {};
    return QString::fromStdString(it->get<std::string>());
}

QString storedPassword(const Json& settings) { return storedText(settings, kInitialAdminPassword); }

}  // namespace

namespace InstallationSettings {

QString filePath() { return AppPaths::applicationSupport() + QStringLiteral("/installation_settings.json"); }

QString initialAdminPassword() {
    try {
        return storedPassword(readSettings());
    } catch (const InstallationSettingsError& error) {
        // The login form then offers no initial password: say why.
        LogSink::log(QStringLiteral("⚠️ [Instalación] No se puede leer la contraseña inicial del administrador"),
                     exceptionMessage(error));
        return {};
    }
}

QString storedInitialAdminPassword() { return storedPassword(readSettings()); }

QString ensureInitialAdminPassword() { return ensureInitialAdminPassword(Random::system()); }

QString ensureInitialAdminPassword(Random& random) {
    // The whole object is held because writeSettings replaces the file's full content: a setting
    // left out here would be lost.
    Json settings = readSettings();
    QString password = storedPassword(settings);
    if (!password.isEmpty()) return password;
    password = random.secureDigits(6);
    settings[kInitialAdminPassword] = password.toStdString();
    // Stored before it is returned: if saving throws, the caller gets no password that a later
    // read would fail to find.
    writeSettings(settings);
    return password;
}

QString ensureClientId() { return ensureClientId(Random::system()); }

QString ensureClientId(Random& random) {
    Json settings = readSettings();
    QString id = storedText(settings, kClientId);
    if (!id.isEmpty()) return id;
    // Sixteen bytes give 32 digits, two for each byte.
    id = QString::fromLatin1(random.secureBytes(16).toHex());
    settings[kClientId] = id.toStdString();
    writeSettings(settings);
    return id;
}

}  // namespace InstallationSettings
