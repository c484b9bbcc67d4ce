// Each argument's bytes become its text exactly, or an empty text when they
// are not UTF-8.

#include "command_line.h"

#include <gtest/gtest.h>

TEST(CommandLine, DecodesEachArgumentWholeOrNotAtAll) {
    const struct {
        QByteArray raw;
        QString text;
    } cases[] = {
        {"uno", QStringLiteral("uno")},
        {"", QString()},
        {"\xc3\xb1"
         "and\xc3\xba",
         QStringLiteral("ñandú")},
        {"\xef\xbb\xbfuno", QStringLiteral("\uFEFFuno")},  // a leading BOM is kept
        {"\xff\xfe", QString()},
        {"a\xc3", QString()},         // cut in the middle of a character
        {"\xed\xa0\x80", QString()},  // an encoded surrogate
        {"\xc0\xaf", QString()},      // an overlong form
    };
    for (const auto& c : cases) EXPECT_EQ(argumentText(c.raw), c.text) << c.raw.toHex().constData();
}

TEST(CommandLine, GivesTheArgumentsAfterTheProgramsName) {
    char program[] = "pelmaro", first[] = "a", second[] = "\xff", third[] = "c";
    char* argv[] = {program, first, second, third, nullptr};
    EXPECT_EQ(entryArguments(4, argv), (QStringList{"a", "", "c"}));
}
