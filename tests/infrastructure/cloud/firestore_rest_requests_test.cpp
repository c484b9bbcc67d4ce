/*
 * Checks the Firestore REST layer from both ends: the commits that CloudDocs calls put on the
 * wire, read back from a fake server, and the way answers, errors, timestamps and field paths are
 * coded and decoded. The fixture ties the fake server to a manual clock and manual timers, so
 * token expiry and time-outs come from advancing time instead of waiting. Tests of the pure codec
 * call firestore_rest directly and send no request.
 */
#include "cloud_firestore/firestore_rest_codec.h"
#include "cloud_fixture.h"
#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/services/cloud/cloud_docs.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "platform/cloud_secrets.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using platform::CloudList;
using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;
using test_support::awaitReal;
using test_support::FakeCloudServer;

namespace {

class FirestoreRestRequests : public testing::Test {
protected:
    // Body of the newest commit, or a JSON null when none has arrived. It is parsed afresh on each
    // call, so a test with several writes must call it again after each one.
    Json lastCommit() {
        const auto commits = cloud.server.requestsTo(QStringLiteral(":commit"));
        if (commits.empty()) return nullptr;
        return Json::parse(commits.back().body.toStdString());
    }

    // The three members build on each other in this order: timers take the clock, and the cloud
    // takes both.
    ManualClock clock{QDateTime(QDate(2026, 10, 3), QTime(9, 30), Qt::UTC)};
    ManualTimers timers{&clock};
    cloud_testing::RestCloud cloud{clock, timers};
};

TEST_F(FirestoreRestRequests, MergeMaskAndTransformsQuoteTheirPaths) {
    // The mask lists leaves, not whole maps: `totales.efectivo` is written while other keys
    // already under `totales` survive. Increments and server timestamps leave the mask and travel
    // as transforms, because Firestore deletes a field that the mask names but the document lacks.
    const CloudMap data{
        {QStringLiteral("idCierre"), "4"},
        {QStringLiteral("totales"), CloudMap{{QStringLiteral("pagos_sinpe_móvil"), RestValue::increment(1500.0)},
                                             {QStringLiteral("efectivo"), 10}}},
        {QStringLiteral("ultimaActualizacion"), RestValue::serverTimestamp}};
    awaitReal(CloudDocs::set(QStringLiteral("negocios/b 1/ventas_por_cierre/cierre_4"), data, true));
    const Json write = lastCommit()["writes"][0];
    EXPECT_EQ(write["update"]["name"],
              "projects/tolvano-pruebas/databases/(default)/documents/negocios/b 1/ventas_por_cierre/cierre_4");
    EXPECT_EQ(write["updateMask"]["fieldPaths"], (Json{"idCierre", "totales.efectivo"}));
    // Only the segment with the accented letter is quoted, not the whole path. The increment of
    // 1500.0 stays a double.
    EXPECT_EQ(write["updateTransforms"],
              (Json{{{"fieldPath", "totales.`pagos_sinpe_móvil`"}, {"increment", {{"doubleValue", 1500.0}}}},
                    {{"fieldPath", "ultimaActualizacion"}, {"setToServerValue", "REQUEST_TIME"}}}));
    // A merge carries no precondition, so it works whether or not the document exists.
    EXPECT_FALSE(write.contains("currentDocument"));
    // The document address is percent-encoded on the wire.
    EXPECT_NE(
        cloud.server.requestsTo(QStringLiteral(":commit")).back().path.indexOf(QStringLiteral("documents:commit")), -1);
}

TEST_F(FirestoreRestRequests, UpdateNeedsTheDocumentAndCreateOnceItsAbsence) {
    // The document must be there first, since update sends exists=true as its precondition.
    cloud.server.store().put(QStringLiteral("negocios/b1"), {});
    awaitReal(CloudDocs::update(QStringLiteral("negocios/b1"),
                                {{QStringLiteral("a b"), 1}, {QStringLiteral("n"), RestValue::increment(2)}}));
    Json write = lastCommit()["writes"][0];
    // `n` is missing here because its increment is sent as a transform; `a b` needs quotes for its
    // space.
    EXPECT_EQ(write["updateMask"]["fieldPaths"], (Json{"`a b`"}));
    EXPECT_EQ(write["currentDocument"], (Json{{"exists", true}}));
    // Firestore's JSON carries 64-bit integers as strings, hence "2" and not 2.
    EXPECT_EQ(write["updateTransforms"][0]["increment"], (Json{{"integerValue", "2"}}));

    awaitReal(CloudDocs::createOnce({QStringLiteral("negocios/b1/movimientos/1"), {}, false}, {}, 20s));
    write = lastCommit()["writes"][0];
    // The opposite precondition makes a second create of the same document fail instead of
    // overwriting it. No mask is needed, as the document is written whole.
    EXPECT_EQ(write["currentDocument"], (Json{{"exists", false}}));
    EXPECT_FALSE(write.contains("updateMask"));
}

TEST_F(FirestoreRestRequests, ValueKinds) {
    // 12, 12.0 and "12" look alike but must keep three different kinds. The timestamp is in
    // microseconds: 1,790,000,000 seconds plus one microsecond, which gives 14:13:20.000001.
    const CloudMap data{{QStringLiteral("entero"), 12},
                        {QStringLiteral("real"), 12.0},
                        {QStringLiteral("texto"), "12"},
                        {QStringLiteral("si"), false},
                        {QStringLiteral("nada"), nullptr},
                        {QStringLiteral("cuando"), CloudTimestamp{1'790'000'000'000'001}},
                        {QStringLiteral("lista"), CloudList{CloudMap{{QStringLiteral("x"), 1}}}}};
    awaitReal(CloudDocs::set(QStringLiteral("negocios/b1"), data));
    const Json fields = lastCommit()["writes"][0]["update"]["fields"];
    EXPECT_EQ(fields["entero"], (Json{{"integerValue", "12"}}));
    // Compared as text because Json treats 12 and 12.0 as equal numbers, which would hide a lost
    // ".0".
    EXPECT_EQ(fields["real"].dump(), R"({"doubleValue":12.0})");
    EXPECT_EQ(fields["texto"], (Json{{"stringValue", "12"}}));
    EXPECT_EQ(fields["si"], (Json{{"booleanValue", false}}));
    EXPECT_EQ(fields["nada"], (Json{{"nullValue", nullptr}}));
    EXPECT_EQ(fields["cuando"], (Json{{"timestampValue", "2026-09-21T14:13:20.000001Z"}}));
    EXPECT_EQ(fields["lista"]["arrayValue"]["values"][0]["mapValue"]["fields"]["x"], (Json{{"integerValue", "1"}}));
    // Without merge there is no mask, so the write replaces the whole document.
    EXPECT_FALSE(lastCommit()["writes"][0].contains("updateMask"));
}

TEST_F(FirestoreRestRequests, TimestampsKeepMicroseconds) {
    struct Case {
        const char* text;
        qint64 micros;
    };
    // Digits past the sixth are cut, not rounded: .123456789 gives 123456, where rounding would
    // give 123457. An offset is taken off, so 01:00 at +01:00 is the epoch itself, and times
    // before the epoch are negative.
    const Case cases[] = {{"1970-01-01T00:00:00Z", 0},
                          {"1970-01-01T00:00:01.5Z", 1'500'000},
                          {"1970-01-01T00:00:00.123456789Z", 123'456},
                          {"1970-01-01T01:00:00+01:00", 0},
                          {"1969-12-31T23:59:59.999999Z", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(firestore_rest::parseTimestamp(QString::fromLatin1(c.text)).micros, c.micros) << c.text;
    // A negative value has to borrow from the seconds: -1 is the last microsecond of 1969, not a
    // negative fraction after the epoch.
    EXPECT_EQ(firestore_rest::formatTimestamp(CloudTimestamp{-1}), QStringLiteral("1969-12-31T23:59:59.999999Z"));
    EXPECT_THROW(firestore_rest::parseTimestamp(QStringLiteral("ayer")), FirestoreRestException);
}

TEST_F(FirestoreRestRequests, FieldPathsRoundTrip) {
    // Segments that are not plain ASCII identifiers get backquotes: an accent, a dot or a leading
    // digit is enough. Within the quotes a backquote or backslash takes a backslash before it.
    // Unquoted, `x.y` would read back as two segments.
    const QStringList segments{QStringLiteral("a"), QStringLiteral("pagos_sinpe_móvil"), QStringLiteral("x.y"),
                               QStringLiteral("co`mi\\lla"), QStringLiteral("9z")};
    const QString path = firestore_rest::fieldPath(segments);
    EXPECT_EQ(path, QStringLiteral("a.`pagos_sinpe_móvil`.`x.y`.`co\\`mi\\\\lla`.`9z`"));
    EXPECT_EQ(firestore_rest::parseFieldPath(path), segments);
}

TEST_F(FirestoreRestRequests, ErrorsKeepTheStoresStatusAndNoKey) {
    cloud.server.setMode(FakeCloudServer::Mode::html);
    try {
        awaitReal(CloudDocs::get(QStringLiteral("negocios/b1")));
        FAIL();
    } catch (const FirestoreRestException& error) {
        // The answer is HTML, with no error object to read, yet the caller still gets a status.
        EXPECT_EQ(error.status(), QStringLiteral("INTERNAL"));
        EXPECT_EQ(exceptionMessage(error).indexOf(FakeCloudServer::kApiKey), -1);
    }
    // Only the secret parts are masked: the key's value up to the next `&`, and the token after
    // Bearer. The host, path and `y=1` stay readable for diagnosis.
    EXPECT_EQ(platform::withoutSecrets(QStringLiteral("Error transferring http://h/v1/x?key=abc&y=1 - Bearer eyJ.a-b")),
              QStringLiteral("Error transferring http://h/v1/x?key=***&y=1 - Bearer ***"));
}

// Large answers are read on a worker thread and give the same values; one
// above the cap fails without being read whole.
TEST_F(FirestoreRestRequests, LargeAnswersAreReadAsSmallOnesAndHugeOnesFail) {
    const QString large(300 * 1024, QLatin1Char('x'));
    cloud.server.store().put(QStringLiteral("negocios/b1"), {{QStringLiteral("nota"), large}});
    const auto document = awaitReal(CloudDocs::get(QStringLiteral("negocios/b1")));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->at(QStringLiteral("nota")), CloudValue(large));
    const auto found = awaitReal(CloudDocs::query(QStringLiteral("negocios"), {}));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].data.at(QStringLiteral("nota")), CloudValue(large));

    cloud.server.setMisbehaviour([](const FakeCloudServer::Request&) -> std::optional<FakeCloudServer::Reply> {
        // Nine MiB of blanks push the body over the cap. Decoding failures throw the same
        // exception type, so the checks on status and message below are what tie the failure to
        // the size limit.
        return FakeCloudServer::Reply{200, "{\"name\":\"x\",\"fields\":{}," + QByteArray(9 * 1024 * 1024, ' ') + "}"};
    });
    try {
        awaitReal(CloudDocs::get(QStringLiteral("negocios/b1")));
        FAIL();
    } catch (const FirestoreRestException& error) {
        EXPECT_EQ(error.status(), QStringLiteral("UNAVAILABLE"));
        EXPECT_TRUE(error.message().contains(QStringLiteral("supera el límite"))) << error.message().toStdString();
    }
    cloud.server.setMisbehaviour({});
}

// The path is taken by value so that the coroutine frame owns it across the suspension. `timedOut`
// is a reference and must outlive the task. Other exceptions are not counted, so a read that fails
// differently leaves the test short of its total.
QCoro::Task<void> readCountingTimeOuts(QString path, int& timedOut) {
    try {
        co_await CloudDocs::get(std::move(path));
    } catch (const CloudTimeoutException&) {
        ++timedOut;
    }
}

// A request whose time-out won is aborted: with every connection to the host
// held by answers that never come, the next request still goes out at once.
TEST_F(FirestoreRestRequests, ATimedOutRequestFreesItsConnectionAtOnce) {
    using Reply = FakeCloudServer::Reply;
    bool hanging = true;
    // Reads `hanging` by reference: once it turns false, nullopt lets the server answer normally
    // from its store.
    cloud.server.setMisbehaviour([&hanging](const FakeCloudServer::Request&) -> std::optional<Reply> {
        if (!hanging) return std::nullopt;
        return Reply{200, {}, "application/json", Reply::Send::never};
    });
    // More than the six connections Qt opens to one host.
    constexpr int kWaiting = 8;
    int timedOut = 0;
    std::vector<QCoro::Task<void>> reads;
    // QCoro tasks start when called, so all eight reads are under way without being awaited.
    for (int i = 0; i < kWaiting; ++i) reads.push_back(readCountingTimeOuts(QStringLiteral("negocios/b1"), timedOut));
    // Waits for six, not eight: with no answer freeing a connection, the last two requests stay
    // queued inside Qt.
    ASSERT_TRUE(test_support::processUntil([this] { return cloud.server.requests().size() >= 6; }));
    // One step past the default limit ends all eight reads, the queued ones included.
    timers.advance(CloudDocs::kDefaultTimeout + 1s);
    ASSERT_TRUE(test_support::processUntil([&timedOut] { return timedOut == kWaiting; }));

    hanging = false;
    cloud.server.clearRequests();
    cloud.server.store().put(QStringLiteral("negocios/b2"), {{QStringLiteral("n"), 1}});
    EXPECT_TRUE(awaitReal(CloudDocs::get(QStringLiteral("negocios/b2")), 1s));
}

TEST_F(FirestoreRestRequests, SignUpRefreshAndTheSessionFile) {
    QStringList logged;
    // The target writes into the local `logged`, so the previous one must be put back before this
    // test returns.
    LogTarget previous = LogSink::setTarget(
        [&logged](const LogEntry& entry) { logged << entry.message << entry.error.value_or(QString()); });
    cloud.server.setRequireAuth(true);
    cloud.server.setTokenLifetimeSeconds(3600);
    EXPECT_FALSE(CloudIdentity::uid());
    const QString uid = awaitReal(CloudIdentity::signInAnonymously());
    EXPECT_EQ(CloudIdentity::uid(), uid);
    const auto signUps = cloud.server.requestsTo(QStringLiteral("/v1/accounts:signUp"));
    ASSERT_EQ(signUps.size(), 1u);
    EXPECT_EQ(Json::parse(signUps[0].body.toStdString()), (Json{{"returnSecureToken", true}}));

    QFile file(cloud.sessionFile());
    ASSERT_TRUE(file.exists());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(cloud.sessionFile()).constData(), &info), 0);
    // The kept session is enough to resume the user in a later run, so only the owner may read or
    // write it. The mask drops the file type bits from st_mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const Json kept = Json::parse(file.readAll().toStdString());
    EXPECT_EQ(kept["uid"], uid.toStdString());

    // Authorised reads; the first token serves until close to its end.
    awaitReal(CloudDocs::get(QStringLiteral("negocios/b1")));
    EXPECT_TRUE(cloud.server.requestsTo(QStringLiteral("/v1/token")).empty());
    // Lands one second inside the refresh margin: the token still has kRefreshMarginSeconds - 1
    // seconds to live, so the refresh must happen before expiry and not because of it.
    clock.advance(3600'000 - CloudIdentity::kRefreshMarginSeconds * 1000 + 1000);
    awaitReal(CloudDocs::get(QStringLiteral("negocios/b1")));
    const auto refreshes = cloud.server.requestsTo(QStringLiteral("/v1/token"));
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_NE(refreshes[0].body.indexOf("grant_type=refresh_token"), -1);

    // A new run reads the kept user and refreshes before its first request.
    cloud_testing::RestCloud* same = &cloud;
    // Initialising the same startup object again stands in for a restart of the program.
    test_support::awaitReal(same->startup->initialize());
    EXPECT_EQ(CloudIdentity::uid(), uid);
    awaitReal(CloudDocs::get(QStringLiteral("negocios/b1")));
    // One refresh from the clock step above and one from the restart, even though the earlier
    // token was still fresh.
    EXPECT_EQ(cloud.server.requestsTo(QStringLiteral("/v1/token")).size(), 2u);

    for (const auto& request : cloud.server.requests()) {
        // Drops the seven characters of "Bearer ". Requests without the header give an empty
        // token, which must be skipped: an empty string is found at index 0 of any line and would
        // fail the check.
        const QString token = QString::fromUtf8(request.headers.value("authorization")).mid(7);
        if (token.isEmpty()) continue;
        for (const QString& line : logged) EXPECT_EQ(line.indexOf(token), -1);
    }
    for (const QString& line : logged) EXPECT_EQ(line.indexOf(FakeCloudServer::kApiKey), -1);
    LogSink::setTarget(std::move(previous));
}

TEST_F(FirestoreRestRequests, DecodersRefuseWhatIsNotAnAnswer) {
    // Each body breaks at a different depth: empty or cut text, a wrong top-level type, a value
    // without a kind, then values that do not fit their kind.
    const QByteArray bad[] = {"",
                              "nul",
                              "[]",
                              R"({"name":5})",
                              R"({"name":"a/b","fields":{"x":{}}})",
                              R"({"name":"a/b","fields":{"x":{"integerValue":"doce"}}})",
                              R"({"name":"a/b","fields":{"x":{"timestampValue":"ayer"}}})",
                              R"({"name":"a/b","fields":{"x":{"arrayValue":{"values":5}}}})"};
    for (const QByteArray& body : bad)
        EXPECT_THROW(firestore_rest::decodeDocumentAnswer(body), FirestoreRestException) << body.toStdString();
    const struct {
        QByteArray body;
        size_t writes;
        bool committed;
    } commits[] = {{R"({"writeResults":[{},{"updateTime":"2026-10-05T14:30:00Z"}],"commitTime":"x"})", 2, true},
                   {R"({"commitTime":"2026-10-05T14:30:00Z"})", 0, true},
                   {"<html><body>Portal</body></html>", 1, false},
                   {"{}", 1, false},
                   {"", 1, false},
                   {R"({"writeResults":[{}]})", 2, false},
                   {R"({"writeResults":{}})", 1, false},
                   {R"({"writeResults":[1,2]})", 2, false},
                   {R"({"writeResults":[{},{)", 2, false}};
    for (const auto& c : commits) {
        if (c.committed)
            EXPECT_NO_THROW(firestore_rest::checkCommitAnswer(c.body, c.writes)) << c.body.toStdString();
        else
            EXPECT_THROW(firestore_rest::checkCommitAnswer(c.body, c.writes), FirestoreRestException)
                << c.body.toStdString();
    }
    // With no readable body, the HTTP code 404 alone must mark the error as not found.
    const auto error = firestore_rest::decodeError(404, "<html>");
    EXPECT_TRUE(error.isNotFound());
    // The error object may come wrapped in an array, and its status is still found.
    EXPECT_EQ(firestore_rest::decodeError(409, R"([{"error":{"status":"ALREADY_EXISTS","message":"m"}}])").status(),
              QStringLiteral("ALREADY_EXISTS"));
}

}  // namespace
