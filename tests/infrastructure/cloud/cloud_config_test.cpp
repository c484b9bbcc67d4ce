/*
 * Checks how cloud.json becomes cloud options or a problem text. The first test feeds JSON
 * straight to CloudConfig::parse and looks at both sides of the result: options when the cloud is
 * on, a problem naming the bad key when it is off. The second writes files into two temporary
 * folders and checks which one CloudConfig::load takes.
 */
#include "infrastructure/services/cloud/cloud_config.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates the parent folders first, since QFile does not make them. The ASSERT leaves this helper,
// not the calling test, though the failure is still recorded.
void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CloudConfig, ReadsTheRules) {
    struct Case {
        const char* name;
        QByteArray json;
        bool on;
        QString problemNames;  // a key the problem must name
        QString functions;
    };
    // Has no braces, so that a row can append further keys before closing the object.
    const QByteArray base = R"("projectId":"p","apiKey":"secreto-123")";
    const Case cases[] = {
        {"defaults", "{" + base + "}", true, {}, {}},
        {"functions",
         "{" + base + R"(,"functionsBaseUrl":"https://f.example.com/api")}", true, {},
         QStringLiteral("https://f.example.com/api")},
        {"loopback v4", "{" + base + R"(,"firestoreBaseUrl":"http://127.0.0.1:8080/v1")}", true, {}, {}},
        {"loopback v6", "{" + base + R"(,"identityBaseUrl":"http://[::1]:8080/v1")}", true, {}, {}},
        {"localhost", "{" + base + R"(,"functionsBaseUrl":"http://localhost:5001/f")}", true, {},
         QStringLiteral("http://localhost:5001/f")},
        {"http elsewhere", "{" + base + R"(,"secureTokenBaseUrl":"http://tokens.example.com/v1")}", false,
         QStringLiteral("secureTokenBaseUrl"), {}},
        {"http functions", "{" + base + R"(,"functionsBaseUrl":"http://10.0.0.2/f")}", false,
         QStringLiteral("functionsBaseUrl"), {}},
        {"other scheme", "{" + base + R"(,"firestoreBaseUrl":"ftp://127.0.0.1/v1")}", false,
         QStringLiteral("firestoreBaseUrl"), {}},
        {"not an object", R"(["projectId","p"])",
         false,
         QStringLiteral("objeto"),
         {}},
        {"not JSON", "projectId=p", false, QStringLiteral("objeto"), {}},
        {"no apiKey", R"({"projectId":"p"})", false, QStringLiteral("apiKey"), {}},
        {"no projectId", R"({"apiKey":"secreto-123"})", false, QStringLiteral("projectId"), {}},
        {"key not a text", R"({"projectId":"p","apiKey":12})", false, QStringLiteral("apiKey"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CloudConfigResult result = CloudConfig::parse(c.json);
        EXPECT_EQ(result.options.has_value(), c.on) << result.problem.toStdString();
        if (!c.on) {
            EXPECT_NE(result.problem.indexOf(c.problemNames), -1) << result.problem.toStdString();
            // The problem text may be shown or logged, so it must not repeat the API key, even
            // when another key is the bad one.
            EXPECT_EQ(result.problem.indexOf(QStringLiteral("secreto-123")), -1);
            continue;
        }
        EXPECT_EQ(result.options->projectId, QStringLiteral("p"));
        EXPECT_EQ(result.options->functionsBaseUrl, c.functions);
    }
    // With no addresses in the file, the three base URLs fall back to the built-in defaults.
    const auto defaults = *CloudConfig::parse("{" + base + "}").options;
    EXPECT_EQ(defaults.firestoreBaseUrl, CloudConfig::kDefaultFirestoreBaseUrl);
    EXPECT_EQ(defaults.identityBaseUrl, CloudConfig::kDefaultIdentityBaseUrl);
    EXPECT_EQ(defaults.secureTokenBaseUrl, CloudConfig::kDefaultSecureTokenBaseUrl);
}

TEST(CloudConfig, SupportFolderFirstThenBesideTheProgram) {
    QTemporaryDir support;
    QTemporaryDir program;
    // No file in either folder means no options, and the problem tells which file is wanted.
    EXPECT_FALSE(CloudConfig::load(support.path(), program.path()).options);
    EXPECT_NE(CloudConfig::load(support.path(), program.path()).problem.indexOf(QStringLiteral("cloud.json")), -1);

    // Beside the program the file sits in a data subfolder; in the support folder it sits at the
    // top.
    write(program.filePath(QStringLiteral("data/cloud.json")), R"({"projectId":"junto","apiKey":"k"})");
    EXPECT_EQ(CloudConfig::load(support.path(), program.path()).options->projectId, QStringLiteral("junto"));

    // Both files exist now, and the support folder wins: "propio" replaces "junto".
    write(support.filePath(QStringLiteral("cloud.json")), R"({"projectId":"propio","apiKey":"k"})");
    EXPECT_EQ(CloudConfig::load(support.path(), program.path()).options->projectId, QStringLiteral("propio"));

    // A broken file in the support folder turns the cloud off; it does not fall through.
    write(support.filePath(QStringLiteral("cloud.json")), "{");
    EXPECT_FALSE(CloudConfig::load(support.path(), program.path()).options);
}

}  // namespace
