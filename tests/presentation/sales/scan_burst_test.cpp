// A scanner's read told from typing by the pace of its keys.

#include "presentation/screens/widgets/ventas/scan_burst.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// `code` typed with `gap` ms between characters and Enter `enterGap` ms after the last one.
std::optional<ScanBurst::Read> burstTypedAt(ScanBurst& burst, const QString& code, qint64 gap, qint64 enterGap,
                                            qint64 start = 10'000) {
    qint64 ms = start;
    for (const QChar c : code) {
        burst.character(QString(c), ms);
        ms += gap;
    }
    // The loop adds a gap after the last character too, so it is taken off again. Four characters
    // 10 ms apart from 10,000 end at 10,030, ms stands at 10,040, and an Enter 10 ms later falls
    // on 10,040.
    return burst.enter(ms - gap + enterGap);
}

TEST(ScanBurstTest, OnlyAFastRunOfFourOrMoreEndedByEnterIsARead) {
    struct Case {
        const char* name;
        QString code;
        qint64 gap;
        qint64 enterGap;
        bool read;
    };
    // The rows sit on both sides of each limit: keys 5 or 10 ms apart make a read and 120 ms apart
    // do not; an Enter 120 ms late still counts and one 400 ms late does not.
    const Case cases[] = {
        {"scanner", QStringLiteral("7441000000048"), 5, 5, true},
        {"Enter sent apart", QStringLiteral("7441000000048"), 5, 120, true},
        {"four characters", QStringLiteral("1234"), 10, 10, true},
        {"three characters", QStringLiteral("123"), 5, 5, false},
        {"typing", QStringLiteral("7441"), 120, 150, false},
        {"slow Enter", QStringLiteral("7441000000048"), 5, 400, false},
        {"no times", QStringLiteral("7441000000048"), 0, 0, false},
    };
    for (const Case& c : cases) {
        ScanBurst burst;
        // The row without times starts at 0 as well, so every key carries the stamp 0. That must
        // not pass for an infinitely fast scanner.
        const std::optional<ScanBurst::Read> read = burstTypedAt(burst, c.code, c.gap, c.enterGap, c.gap ? 10'000 : 0);
        EXPECT_EQ(read.has_value(), c.read) << c.name;
        if (read) {
            EXPECT_EQ(read->code, c.code) << c.name;
        }
    }
}

TEST(ScanBurstTest, ADigitTypedBeforeTheReadIsNotPartOfIt) {
    ScanBurst burst;
    // Typed 1000 ms before the first character of the code, so it starts no common run: the read
    // begins at 10,000, not 9,000.
    burst.character(QStringLiteral("3"), 9'000);
    const std::optional<ScanBurst::Read> read = burstTypedAt(burst, QStringLiteral("7441000000048"), 5, 5);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->code, "7441000000048");
    EXPECT_EQ(read->startMs, 10'000);
    // The last character came at 10,060, so this Enter is only 40 ms behind it. It is refused
    // because the run is used up, not because it is late.
    EXPECT_FALSE(burst.enter(10'100));  // the run ended with its Enter
}

}  // namespace
