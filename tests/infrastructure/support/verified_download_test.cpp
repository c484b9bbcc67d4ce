/*
 * Exercises VerifiedDownload against a loopback HTTPS server: fetching a file to disk with its
 * digest checked, and plain GET requests. A failed download must surface as a DownloadException
 * with a text for the user and leave neither the target nor its `.part` file. Tests set a route,
 * run the call through `awaitReal` or `errorOf`, then look at the folder. Stalls and cuts use real
 * time, so their limits are kept short.
 */
#include "infrastructure/services/support/verified_download.h"

#include "infrastructure/services/support/download_exception.h"
#include "support/cloud/cloud_test_support.h"
#include "support/https_file_server.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using test_support::awaitReal;
using test_support::HttpsFileServer;

namespace {

// toHex gives lower-case digits; the upper-case test case is derived from this.
QString sha256(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class VerifiedDownloadTest : public testing::Test {
protected:
    // The subfolder is not created by the fixture, so a download has to make it.
    QString target() const { return folder.filePath(QStringLiteral("descargas/instalador")); }
    QUrl url(const QString& path) const { return QUrl(server.origin() + path); }
    // Only DownloadException is turned into text; any other type escapes and fails the test.
    QString errorOf(QCoro::Task<QString> task) {
        try {
            awaitReal(std::move(task), 20s);
        } catch (const DownloadException& error) {
            return error.message();
        }
        return QStringLiteral("(sin error)");
    }
    // Looks for the partial file as well as the finished one, since a failure may strike before or
    // after the rename.
    bool leftovers() const { return QFile::exists(target()) || QFile::exists(target() + QStringLiteral(".part")); }

    QTemporaryDir folder;
    HttpsFileServer server;
    // Only the tests' own root trusts the server, so every call needs the retry.
    VerifiedDownload downloads{HttpsFileServer::caPath()};
    // 300'003 bytes, with a distinct ending so that a lost tail would show in the comparison.
    const QByteArray body = QByteArray(300'000, 'x') + "fin";
};

TEST_F(VerifiedDownloadTest, KeepsTheFileOnlyWhenTheDigestMatches) {
    server.setRoute(QStringLiteral("/app"), {200, body});
    struct Case {
        const char* name;
        std::optional<QString> digest;
        bool kept;
    };
    // Order matters: the good cases leave a finished file behind, so the wrong digest that follows
    // must also clear an older download. An absent or empty digest counts as a failure, not as
    // permission to skip the check.
    const Case cases[] = {
        {"right", sha256(body), true},         {"upper case", sha256(body).toUpper(), true},
        {"wrong", sha256("otra cosa"), false}, {"absent", std::nullopt, false},
        {"empty", QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kept) {
            EXPECT_EQ(awaitReal(downloads.download(url("/app"), target(), c.digest, std::nullopt), 20s), target());
            QFile file(target());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), body);
            // The digest is computed again from the file on disk, not from the bytes in memory.
            EXPECT_EQ(awaitReal(VerifiedDownload::sha256Of(target())), sha256(body));
            EXPECT_FALSE(QFile::exists(target() + QStringLiteral(".part")));
        } else {
            EXPECT_EQ(errorOf(downloads.download(url("/app"), target(), c.digest, std::nullopt)),
                      VerifiedDownload::kVerificationFailed);
            EXPECT_FALSE(leftovers());
        }
    }
}

TEST_F(VerifiedDownloadTest, ANotFoundAnswerRemovesTheOlderFileAndWritesNothing) {
    // The folder and an earlier file are made by hand, so the check below proves that the old
    // installer is not left to be mistaken for the new one.
    QDir().mkpath(QFileInfo(target()).absolutePath());
    QFile old(target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("versión anterior");
    old.close();
    EXPECT_EQ(errorOf(downloads.download(url("/falta"), target(), sha256(body), std::nullopt)),
              QStringLiteral("El servidor respondió 404."));
    EXPECT_FALSE(leftovers());
}

TEST_F(VerifiedDownloadTest, TheProgressTotalIsTheDeclaredLengthElseTheExpectedSize) {
    struct Case {
        const char* name;
        bool declareLength;
        std::optional<qint64> expected;
        std::optional<qint64> total;
    };
    // In the first case the expected size of 5 must lose to the declared 300'003. In the second no
    // length is declared, so 123 is reported even though it is not the real size.
    const Case cases[] = {
        {"declared", true, 5, qint64(body.size())},
        {"manifest's size", false, 123, 123},
        {"neither", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpsFileServer::Route route{200, body};
        route.declareLength = c.declareLength;
        server.setRoute(QStringLiteral("/app"), route);
        std::vector<std::pair<qint64, std::optional<qint64>>> seen;
        awaitReal(downloads.download(
                      url("/app"), target(), sha256(body), c.expected,
                      [&](qint64 received, std::optional<qint64> total) { seen.emplace_back(received, total); }),
                  20s);
        ASSERT_FALSE(seen.empty());
        // The last report must cover the whole body, whatever total was announced.
        EXPECT_EQ(seen.back().first, body.size());
        for (const auto& [received, total] : seen) EXPECT_EQ(total, c.total);
        // Strictly rising: no report may repeat or go back.
        for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].first, seen[i - 1].first);
    }
}

TEST_F(VerifiedDownloadTest, AStallPastTheGapFailsEvenAfterData) {
    HttpsFileServer::Route route{200, body};
    // The server sends 1000 bytes and then falls quiet with the connection open, so only the limit
    // between pieces of data can end the call.
    route.stopAfter = 1000;
    server.setRoute(QStringLiteral("/lento"), route);
    VerifiedDownload::Limits limits;
    limits.gap = 300ms;
    VerifiedDownload impatient(HttpsFileServer::caPath(), limits);
    EXPECT_EQ(errorOf(impatient.download(url("/lento"), target(), sha256(body), std::nullopt)),
              QStringLiteral("La descarga tardó demasiado. Revisa tu conexión a internet."));
    EXPECT_FALSE(leftovers());
}

TEST_F(VerifiedDownloadTest, ACutBodyLeavesNoFile) {
    HttpsFileServer::Route route{200, body};
    route.stopAfter = 1000;
    // Here the connection closes after 1000 bytes, so the failure comes from the cut and not from
    // a time limit.
    route.closeAtStop = true;
    server.setRoute(QStringLiteral("/corto"), route);
    const QString error = errorOf(downloads.download(url("/corto"), target(), sha256(body), std::nullopt));
    // The exact wording is left open; what counts is that the short body is reported as an error.
    EXPECT_NE(error, QStringLiteral("(sin error)"));
    EXPECT_FALSE(leftovers());
}

TEST_F(VerifiedDownloadTest, WithoutReadableRootsTheHandshakeFailureStands) {
    server.setRoute(QStringLiteral("/version.json"), {200, "{}"});
    // The root file does not exist, so the retry with extra roots has nothing to load and the
    // first handshake error must remain the result.
    VerifiedDownload noRoots(folder.filePath(QStringLiteral("no-existe.pem")));
    // `get` lets the handshake error through as its own type, while `download` below turns it into
    // a text for the user.
    EXPECT_THROW(awaitReal(noRoots.get(url("/version.json"), 5s)), TlsHandshakeError);
    EXPECT_EQ(errorOf(noRoots.download(url("/version.json"), target(), sha256("{}"), std::nullopt)),
              VerifiedDownload::kNoSecureConnection);
    EXPECT_FALSE(leftovers());
}

TEST_F(VerifiedDownloadTest, GetAnswersEveryStatusThroughTheBundledRoots) {
    server.setRoute(QStringLiteral("/version.json"), {200, R"({"linux":{}})"});
    const HttpResponse found = awaitReal(downloads.get(url("/version.json?t=1"), 5s));
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.body, R"({"linux":{}})");
    // A 404 is an ordinary answer for `get`, unlike for `download`, so the caller has to look at
    // the status.
    EXPECT_EQ(awaitReal(downloads.get(url("/otro"), 5s)).status, 404);
}

TEST_F(VerifiedDownloadTest, OnlyHttpsIsFetched) {
    // The two entry points refuse plain HTTP differently: `get` throws std::invalid_argument,
    // `download` a DownloadException with a text.
    EXPECT_THROW(awaitReal(downloads.get(QUrl(QStringLiteral("http://127.0.0.1:9/version.json")), 1s)),
                 std::invalid_argument);
    EXPECT_EQ(errorOf(downloads.download(QUrl(QStringLiteral("http://127.0.0.1:9/app")), target(), sha256(body),
                                         std::nullopt)),
              QStringLiteral("La dirección de descarga no es segura."));
}

}  // namespace
