/*
 * Tests the text handling behind remote support without a service, a process or a file on disk.
 * One half covers the options file, the ID and the backup, where lines or JSON go in and the exact
 * result is compared. The other half reads manifests over a built-in release and checks which
 * hosts and keys may be used. The split to keep in mind is between input that quietly falls back
 * to the built-in values and input that throws std::invalid_argument.
 */
#include "infrastructure/services/support/rustdesk_files.h"
#include "infrastructure/services/support/rustdesk_config.h"

#include <gtest/gtest.h>

namespace {

using RustDeskFiles::mergeServerOptions;

const QString kHost = QStringLiteral("soporte.example");
// 43 characters and one equals sign; the lengths in the last test are counted from these 44.
const QString kKey = QStringLiteral("Hq3Vn8Rz2Lw6Dk0Mf4Tx9Bc1Pj5Gs7Ya2Ue8Io3Nh6K=");
// Built from the two constants above when the program loads, in order of definition, so it has to
// stay below them.
const QStringList kServerLines = RustDeskFiles::serverOptionLines(kHost, kKey);

TEST(RustDeskFiles, MergeServerOptions) {
    struct Case {
        const char* name;
        QStringList lines;
        QStringList merged;
    };
    // Old server lines go from whichever section they are in, indented or not, and the new ones
    // follow the first [options] header. Names are compared whole: "keyboard-mode" stays although
    // it begins with "key". A blank line is put before a new section when other text remains; in
    // "only old lines" nothing remains, so there is none.
    const Case cases[] = {
        {"empty file", {}, QStringList{"[options]"} + kServerLines},
        {"options in the middle",
         {"rendezvous_server = 'x'", "[options]", "  key = 'vieja'", "keyboard-mode = 'map'", "[otra]",
          "relay-server = 'r'", "\tapprove-mode='password'", "key='v2'"},
         QStringList{"rendezvous_server = 'x'", "[options]"} + kServerLines +
             QStringList{"keyboard-mode = 'map'", "[otra]"}},
        {"no section", {"tema = 'oscuro'"}, QStringList{"tema = 'oscuro'", "", "[options]"} + kServerLines},
        {"only old lines", {"custom-rendezvous-server = 'a'"}, QStringList{"[options]"} + kServerLines},
        {"second options section",
         {" [options] ", "[options]"},
         QStringList{" [options] "} + kServerLines + QStringList{"[options]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mergeServerOptions(c.lines, kHost, kKey), c.merged);
    }
    EXPECT_EQ(RustDeskFiles::joinLines(mergeServerOptions({}, kHost, kKey)),
              "[options]\ncustom-rendezvous-server = 'soporte.example'\nrelay-server = 'soporte.example'\nkey = '" +
                  kKey.toUtf8() + "'\napprove-mode = 'click'\n");
    // Windows line ends are accepted, and the final line break does not produce an extra empty
    // line.
    EXPECT_EQ(RustDeskFiles::splitLines(QStringLiteral("a\r\nb\n")), (QStringList{"a", "b"}));
    EXPECT_TRUE(RustDeskFiles::splitLines(QString()).isEmpty());
}

TEST(RustDeskFiles, TheIdFromTheToolOrItsIdentityFile) {
    EXPECT_EQ(RustDeskFiles::idFromOutput(QStringLiteral("  123456789\n")), QStringLiteral("123456789"));
    // A run that is too long is refused whole, not cut down to a shorter number that would look
    // like an ID.
    EXPECT_EQ(RustDeskFiles::idFromOutput(QStringLiteral("ID: 1234567890123")), std::nullopt);  // 13 digits
    EXPECT_EQ(RustDeskFiles::idFromOutput(QStringLiteral("v12345678")), std::nullopt);          // not a word of its own
    EXPECT_EQ(RustDeskFiles::idFromOutput(QStringLiteral("12345")), std::nullopt);
    EXPECT_EQ(RustDeskFiles::idFromIdentityFile(QStringLiteral("enc_id = 'zz'\nid = 'Ab3_x-9'\n")),
              QStringLiteral("Ab3_x-9"));
    EXPECT_EQ(RustDeskFiles::idFromIdentityFile(QStringLiteral("  id=\"123456\"  ")), QStringLiteral("123456"));
    // The name is case-sensitive, so the first line does not count, and the second fails because
    // its value contains spaces.
    EXPECT_EQ(RustDeskFiles::idFromIdentityFile(QStringLiteral("ID = 'Ab3_x-9'\nid = 'a b c d'")), std::nullopt);
}

TEST(RustDeskFiles, TheBackupKeepsWhatWasThere) {
    RustDeskFiles::ConfigBackup backup;
    backup.existed = true;
    backup.content = QStringLiteral("tema = 'ñandú'\n");
    backup.savedAt = QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5, 120));
    const QString json = backup.toJson();
    EXPECT_TRUE(json.contains(QStringLiteral("\"exe\":null")));
    // The time is written with milliseconds and without a zone, and it has to read back as the
    // same moment.
    EXPECT_TRUE(json.contains(QStringLiteral("\"savedAt\":\"2026-12-15T09:30:05.120\"")));
    const auto back = RustDeskFiles::ConfigBackup::fromJson(json);
    EXPECT_EQ(back.content, backup.content);
    EXPECT_EQ(back.savedAt, backup.savedAt);
    EXPECT_FALSE(back.exe);
    // An unreadable date gives an invalid savedAt instead of an error, so callers have to check
    // it. JSON that is not an object throws.
    EXPECT_FALSE(RustDeskFiles::ConfigBackup::fromJson(QStringLiteral("{\"savedAt\":\"ayer\"}")).savedAt.isValid());
    EXPECT_THROW(RustDeskFiles::ConfigBackup::fromJson(QStringLiteral("[1]")), std::invalid_argument);
}

TEST(RustDeskConfigRead, TheManifestOverTheBuiltInRelease) {
    const RustDeskConfig builtIn = RustDeskConfig::builtIn(QStringLiteral("linux"), kHost, kKey);
    EXPECT_FALSE(builtIn.portable);
    EXPECT_TRUE(RustDeskConfig::builtIn(QStringLiteral("windows"), kHost, kKey).portable);
    struct Case {
        const char* name;
        QByteArray body;
        bool fails;
        QString version;
        bool portable;
        QString host;
    };
    // A manifest of the wrong shape, such as a list, keeps the built-in release, but text that is
    // not JSON throws. An asset without an address is ignored, while one over plain http is an
    // error. Assets of other systems are checked as well: the bad macosX64 size fails a read for
    // Linux. An empty host is a value of its own and is not replaced by the built-in one.
    const Case cases[] = {
        {"no rustdesk object", R"({"rustdesk":[1]})", false, "1.5.0", false, kHost},
        {"not an object", "[]", false, "1.5.0", false, kHost},
        {"not JSON", "<html>", true, {}, false, {}},
        {"version absent", R"({"rustdesk":{}})", false, "1.5.0", false, kHost},
        {"asset", R"({"rustdesk":{"version":"1.6.0","linux":{"url":"https://a.example/rd","sizeBytes":10.7}}})", false,
         "1.6.0", true, kHost},
        {"asset without url", R"({"rustdesk":{"linux":{"sha256":"ab"}}})", false, "1.5.0", false, kHost},
        {"http asset", R"({"rustdesk":{"linux":{"url":"http://a.example/rd"}}})", true, {}, false, {}},
        {"digest not a text",
         R"({"rustdesk":{"linux":{"url":"https://a.example/rd","sha256":5}}})",
         true,
         {},
         false,
         {}},
        {"size not a number",
         R"({"rustdesk":{"macosX64":{"url":"https://a/x","sizeBytes":"1"}}})",
         true,
         {},
         false,
         {}},
        {"version a path", R"({"rustdesk":{"version":"../1"}})", true, {}, false, {}},
        {"version not a text", R"({"rustdesk":{"version":1}})", true, {}, false, {}},
        {"host not a text", R"({"rustdesk":{"server":{"host":3}}})", false, "1.5.0", false, kHost},
        {"empty host", R"({"rustdesk":{"server":{"host":""}}})", false, "1.5.0", false, ""},
        {"own host with port", R"({"rustdesk":{"server":{"host":"10.0.0.8:21116"}}})", false, "1.5.0", false,
         "10.0.0.8:21116"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the rows that throw, the expected values after this flag are not looked at.
        if (c.fails) {
            EXPECT_THROW(RustDeskConfig::read(c.body, builtIn, QStringLiteral("linux")), std::invalid_argument);
            continue;
        }
        const RustDeskConfig config = RustDeskConfig::read(c.body, builtIn, QStringLiteral("linux"));
        EXPECT_EQ(config.version, c.version);
        EXPECT_EQ(config.portable.has_value(), c.portable);
        EXPECT_EQ(config.host, c.host);
        EXPECT_EQ(config.key, kKey);
    }
    // Index 4 is the "asset" row, so a row added above it changes what is tested here. Its size of
    // 10.7 is cut to 10.
    const RustDeskConfig sized = RustDeskConfig::read(cases[4].body, builtIn, QStringLiteral("linux"));
    EXPECT_EQ(sized.portable->sizeBytes, 10);
}

TEST(RustDeskConfigRead, OnlyServersThatStayInsideTheirPlace) {
    for (const char* host :
         {"soporte.example", "10.0.0.8", "10.0.0.8:21116", "[2001:db8::1]:21116", "2001:db8::1", "a-b.example.cr"})
        EXPECT_TRUE(RustDeskConfig::isSafeHost(QString::fromUtf8(host))) << host;
    // Ports 0 and 70000 lie outside the valid range. "a:1:2" has too many colons for a host with a
    // port and is no IPv6 address either, and an address with a zone such as %eth0 is refused.
    for (const char* host : {"a'b", "a\nb", "..", "a/../b", "a\\b", "a b", "soporte\u2019.cr", "-a.example", "a:0",
                             "a:70000", "[::1", "a:1:2", "", "a..b", "[fe80::1%eth0]"})
        EXPECT_FALSE(RustDeskConfig::isSafeHost(QString::fromUtf8(host))) << host;
    EXPECT_TRUE(RustDeskConfig::isSafeKey(kKey));
    EXPECT_TRUE(RustDeskConfig::isSafeKey(kKey.left(43)));
    // The first key has 45 characters and the second 42. The other three have the full 44, so
    // their length alone does not give them away.
    for (const QString& key :
         {kKey + "A", kKey.left(42), kKey.left(40) + "a'bc", kKey.left(42) + "/A", kKey.left(42) + "\nA"})
        EXPECT_FALSE(RustDeskConfig::isSafeKey(key)) << key.toStdString();
}

}  // namespace
