/*
 * Checks the settings file that keeps an installation's first admin password and its client id.
 * The ensure methods return the stored value, or make one and write it beside the other keys;
 * initialAdminPassword only reads. A file that cannot be parsed makes the ensure methods throw,
 * while the plain read logs a warning and returns an empty text. The tests share one file path, so
 * those that depend on certain contents write them first.
 */
#include "core/installation_settings.h"
#include "core/app_error.h"
#include "core/log_sink.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <nlohmann/json.hpp>

namespace {
// The ASSERT leaves just this helper, so a test goes on after a failed open. The file is closed
// when the function ends, which makes the text visible to the next reader.
void writeSettings(const QByteArray& text) {
    QFile file(InstallationSettings::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray readSettings() {
    QFile file(InstallationSettings::filePath());
    // The marker keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(InstallationSettings, StoresSixSecureDigitsOnceAndKeepsThem) {
    // Needs a start without a stored password, since the test writes no settings of its own.
    EXPECT_EQ(InstallationSettings::initialAdminPassword(), QString());
    const QString password = InstallationSettings::ensureInitialAdminPassword();
    // The password is text, so a low number needs its leading zeros, as in 004217, to match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6}$")).match(password).hasMatch()) << password.toStdString();
    EXPECT_EQ(InstallationSettings::initialAdminPassword(), password);
    EXPECT_EQ(InstallationSettings::ensureInitialAdminPassword(), password);
    // Neither the group nor others may read the file, because the password is stored in it as
    // plain text.
    EXPECT_EQ(QFile::permissions(InstallationSettings::filePath()) & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST(InstallationSettings, UsesTheConfiguredValueAndKeepsOtherSettings) {
    writeSettings(R"({"other":1,"initialAdminPassword":"908172"})");
    EXPECT_EQ(InstallationSettings::initialAdminPassword(), QStringLiteral("908172"));
    EXPECT_EQ(InstallationSettings::ensureInitialAdminPassword(), QStringLiteral("908172"));

    writeSettings(R"({"other":1})");
    const QString password = InstallationSettings::ensureInitialAdminPassword();
    const auto stored = nlohmann::ordered_json::parse(readSettings().toStdString());
    // Adding the password must rewrite the file with the keys it does not know still in place.
    EXPECT_EQ(stored["other"], 1);
    EXPECT_EQ(QString::fromStdString(stored["initialAdminPassword"].get<std::string>()), password);
}

TEST(InstallationSettings, ADamagedFileIsReportedAndLeftAlone) {
    writeSettings("{no es json");
    // The login form then offers no initial password; the log tells why.
    QStringList logged;
    LogTarget previous = LogSink::setTarget(
        [&](const LogEntry& entry) { logged << entry.message + " | " + entry.error.value_or(QString()); });
    EXPECT_EQ(InstallationSettings::initialAdminPassword(), QString());
    // The target holds a reference to the local list, so it is put back before the first ASSERT,
    // which could leave the test early and keep a dangling reference in LogSink.
    LogSink::setTarget(std::move(previous));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("⚠️ [Instalación] ")));
    EXPECT_TRUE(logged[0].contains(InstallationSettings::filePath())) << logged[0].toStdString();
    try {
        InstallationSettings::ensureInitialAdminPassword();
        // FAIL returns from the test and does not throw, so the catch below cannot swallow it.
        FAIL() << "expected an error";
    } catch (const InstallationSettingsError& error) {
        EXPECT_TRUE(
            exceptionMessage(error).startsWith(QStringLiteral("El archivo de ajustes de la instalación está dañado")));
    }
    // The damaged text is still there byte for byte: no new password was written over it.
    EXPECT_EQ(readSettings(), QByteArray("{no es json"));
}

TEST(InstallationSettings, MakesTheClientIdOnceFromTheSecureGeneratorAndKeepsThePassword) {
    writeSettings(R"({"initialAdminPassword":"908172"})");
    const QString id = InstallationSettings::ensureClientId();
    // Thirty-two lower-case hex digits, which is 16 bytes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(InstallationSettings::ensureClientId(), id);
    EXPECT_EQ(InstallationSettings::initialAdminPassword(), QStringLiteral("908172"));

    writeSettings("{no es json");
    // No temporary id is handed out when the file cannot be read, since it could not be kept for
    // the next call.
    EXPECT_THROW(InstallationSettings::ensureClientId(), InstallationSettingsError);
    EXPECT_EQ(readSettings(), QByteArray("{no es json"));
}
