// Every test program starts here: a headless QApplication, the shop's time
// zone (UTC-6) and locale, and a fresh home folder so that no test sees the
// machine's own files or another test's.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <ctime>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("TZ", "America/Costa_Rica");
    tzset();

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/pelmaro-test-XXXXXX"));
    if (!home.isValid()) return 2;
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    for (const char* sub : {"config", "data", "cache", "runtime"}) QDir(home.path()).mkpath(QLatin1String(sub));
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QStringLiteral("es_CR")));

    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
