/*
 * Checks password hashing from three sides: the text that a hash produces, the stored values that
 * verify refuses, and the length limit. The default random source is used except where FixedRandom
 * is passed in to show that the salt is drawn through the Random interface. A stored value of
 * another format and an overlong password both end in PasswordHashError, while a wrong password is
 * just false.
 */
#include "core/password_hasher.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <crypt.h>

namespace {
// Gives the same "random" bytes every time, to show the salt comes from it.
class FixedRandom final : public Random {
public:
    std::uint32_t next(std::uint32_t) override { return 0; }
    std::uint32_t secureNext(std::uint32_t) override { return 0; }
    QByteArray secureBytes(int count) override {
        ++calls;
        return QByteArray(count, '\x5a');
    }
    int calls = 0;
};
}  // namespace

TEST(PasswordHasher, HashesAsBcrypt2aCost10WithAFreshSalt) {
    const QString first = PasswordHasher::hash(QStringLiteral("908172"));
    const QString second = PasswordHasher::hash(QStringLiteral("908172"));
    EXPECT_TRUE(first.startsWith(QStringLiteral("$2a$10$"))) << first.toStdString();
    EXPECT_EQ(first.size(), 60);
    // Same password but another salt, so the texts differ; both still verify because a bcrypt text
    // carries its own salt.
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("908172"), first));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("908172"), second));
    EXPECT_FALSE(PasswordHasher::verify(QStringLiteral("908173"), first));

    FixedRandom random;
    EXPECT_EQ(PasswordHasher::hash(QStringLiteral("x"), random), PasswordHasher::hash(QStringLiteral("x"), random));
    // Equal texts need equal salts, and two calls in all mean each hash asks for its salt exactly
    // once.
    EXPECT_EQ(random.calls, 2);
}

TEST(PasswordHasher, RefusesStoredValuesThatAreNotBcrypt) {
    // A DES or SHA-512 crypt text of the same password, and the password in clear.
    const QByteArray sha = crypt("secreto", "$6$saltsalt$");
    // crypt may reuse its result buffer, so the SHA-512 text was copied into a QByteArray before
    // this second call. The last value has the right prefix but is too short, so the prefix alone
    // is not enough.
    const QString stored[] = {QStringLiteral("secreto"), QString::fromLatin1(crypt("secreto", "ab")),
                              QString::fromLatin1(sha), QString(), QStringLiteral("$2a$10$corto")};
    for (const QString& value : stored) {
        EXPECT_FALSE(PasswordHasher::isBcryptHash(value)) << value.toStdString();
        EXPECT_THROW(PasswordHasher::verify(QStringLiteral("secreto"), value), PasswordHashError)
            << value.toStdString();
    }
}

TEST(PasswordHasher, APasswordPastWhatBcryptReadsIsRefusedWithTheRule) {
    EXPECT_EQ(PasswordHasher::lengthProblem(QString(72, u'a')), std::nullopt);
    EXPECT_NO_THROW(PasswordHasher::hash(QString(72, u'a')));
    // 73 bytes: without the rule two passwords alike in their first 72 bytes
    // would open the same account.
    for (const QString& longer : {QString(73, u'a'), QString(36, u'ñ') + u'a', QString(512, u'a')}) {
        // The limit counts UTF-8 bytes, not characters: 36 ñ at 2 bytes each make 72, and the
        // added a makes 73 in a string of only 37 characters.
        ASSERT_TRUE(PasswordHasher::lengthProblem(longer));
        EXPECT_TRUE(PasswordHasher::lengthProblem(longer)->contains(QStringLiteral("72"))) << longer.toStdString();
        EXPECT_THROW(PasswordHasher::hash(longer), PasswordHashError);
    }
}
