/*
 * Checks generated cloud ids, which are a word taken from the business name, a hyphen and six
 * random characters. The word is compared exactly, the random part by its length, alphabet and
 * spread.
 */
#include "domain/cloud_business_id.h"

#include <gtest/gtest.h>
#include <QSet>
#include <cstring>

TEST(CloudId, WordsOfTheBusinessName) {
    struct Case {
        std::optional<QString> name;
        const char* word;
    };
    // Accents and case are dropped and a long word is cut to ten letters, as in supermerca. La
    // gives way to esquina, but El Y offers no longer word and keeps el. A name with no usable
    // word, or no name, gives negocio.
    const Case cases[] = {
        {QStringLiteral("Panadería La Espiga"), "panaderia"},
        {QStringLiteral("La Esquina del Pan"), "esquina"},
        {QStringLiteral("El Y"), "el"},
        {QStringLiteral("Supermercadoscentrales"), "supermerca"},
        {QStringLiteral("  Ñandú Café "), "nandu"},
        {QStringLiteral("Y 7"), "y"},
        {QStringLiteral("¡¿!"), "negocio"},
        {QString(), "negocio"},
        {std::nullopt, "negocio"},
    };
    for (const Case& c : cases) {
        const QString id = CloudBusinessId::generateUniqueCloudId(c.name);
        EXPECT_EQ(id.section(u'-', 0, 0), QString::fromLatin1(c.word)) << id.toStdString();
        // The 7 is the hyphen plus six suffix characters.
        EXPECT_EQ(id.size(), int(std::strlen(c.word)) + 7) << id.toStdString();
    }
}

TEST(CloudId, TheSuffixUsesTheWholeAlphabetAndNothingElse) {
    const QString alphabet = QString::fromLatin1(CloudBusinessId::kSuffixAlphabet);
    ASSERT_EQ(alphabet.size(), 31);
    QSet<QChar> seen;
    QSet<QString> ids;
    for (int i = 0; i < 2000; ++i) {
        const QString id = CloudBusinessId::generateUniqueCloudId(QStringLiteral("Pan"));
        ids.insert(id);
        // The first four characters are "pan-", so only the suffix is checked.
        for (const QChar ch : id.mid(4)) {
            ASSERT_TRUE(alphabet.contains(ch)) << id.toStdString();
            seen.insert(ch);
        }
    }
    // 2,000 ids carry 12,000 suffix characters, so with even draws a missing one of the 31 is
    // practically impossible.
    EXPECT_EQ(seen.size(), 31);
    // 2,000 draws from 31^6 suffixes meet a repeat about once in 440 runs
    // (the birthday bound); more than two would say the draws are not random.
    EXPECT_GE(ids.size(), 1998);
}
