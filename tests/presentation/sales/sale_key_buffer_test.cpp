/*
 * Feeds hand-built key events to the sale key buffer on a manual clock. start() opens a capture,
 * handle() tells whether it took the event, and take() returns the arrow steps with the amount
 * text and ends the capture. The buffer is reached through static calls and so outlives a single
 * test, which is why the fixture stops it each time.
 */
#include "presentation/screens/widgets/ventas/sale_key_buffer.h"
#include "core/manual_timers.h"

#include <gtest/gtest.h>
#include <QKeyEvent>

namespace {

QKeyEvent press(int key, const QString& text = {}, bool repeat = false) {
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text, repeat);
}

class SaleKeyBufferTest : public ::testing::Test {
protected:
    // Runs before the timers member is destroyed, so a capture left open by a test does not carry
    // over into the next one.
    ~SaleKeyBufferTest() override { SaleKeyBuffer::stop(); }
    void offer(const QKeyEvent& event) { SaleKeyBuffer::handle(&event); }
    ManualTimers timers;
};

TEST_F(SaleKeyBufferTest, DigitsAndACommaBecomeTheAmountText) {
    SaleKeyBuffer::start(timers);
    for (const char* digit : {"1", "2", ",", "5"}) {
        const QString text = QString::fromLatin1(digit);
        // Qt's digit key codes are consecutive, so Key_0 plus 2 is Key_2. The comma has a code of
        // its own.
        const QKeyEvent event = press(text == QLatin1String(",") ? Qt::Key_Comma : Qt::Key_0 + text.toInt(), text);
        EXPECT_TRUE(SaleKeyBuffer::handle(&event)) << digit;
    }
    // The typed comma comes back as a decimal point: 1, 2, comma, 5 gives "12.5". No arrow was
    // pressed, so the step count is 0.
    EXPECT_EQ(SaleKeyBuffer::take(), std::make_pair(0, QStringLiteral("12.5")));
    EXPECT_FALSE(SaleKeyBuffer::isActive());
}

TEST_F(SaleKeyBufferTest, ArrowsCountDownAsOneAndUpAsMinusOneHeldOrNot) {
    SaleKeyBuffer::start(timers);
    offer(press(Qt::Key_Down));
    offer(press(Qt::Key_Down, {}, true));
    offer(press(Qt::Key_Up));
    // The press and its auto-repeat count +1 each and Up counts -1: 1 + 1 - 1 = 1.
    EXPECT_EQ(SaleKeyBuffer::take().first, 1);
}

TEST_F(SaleKeyBufferTest, LettersReleasesAndKeysOutsideACaptureAreLeftAlone) {
    const QKeyEvent early = press(Qt::Key_1, QStringLiteral("1"));
    EXPECT_FALSE(SaleKeyBuffer::handle(&early));
    SaleKeyBuffer::start(timers);
    const QKeyEvent letter = press(Qt::Key_A, QStringLiteral("a"));
    EXPECT_FALSE(SaleKeyBuffer::handle(&letter));
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_FALSE(SaleKeyBuffer::handle(&release));
    const QKeyEvent downRelease(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(SaleKeyBuffer::handle(&downRelease));
    // One event carrying two characters is refused, although its key code is that of a digit.
    const QKeyEvent two = press(Qt::Key_2, QStringLiteral("22"));
    EXPECT_FALSE(SaleKeyBuffer::handle(&two));
    EXPECT_EQ(SaleKeyBuffer::take(), std::make_pair(0, QString()));
}

TEST_F(SaleKeyBufferTest, TheCaptureEndsAfterThreeSecondsAndAStartBeginsAfresh) {
    SaleKeyBuffer::start(timers);
    offer(press(Qt::Key_9, QStringLiteral("9")));
    timers.advance(std::chrono::milliseconds(2000));
    // A second start empties the buffer and gives 3 s from now.
    SaleKeyBuffer::start(timers);
    offer(press(Qt::Key_8, QStringLiteral("8")));
    timers.advance(std::chrono::milliseconds(2500));
    EXPECT_TRUE(SaleKeyBuffer::isActive());
    offer(press(Qt::Key_Down));
    // 2500 + 600 = 3100 ms after the second start. The keys pressed in between did not extend the
    // three seconds.
    timers.advance(std::chrono::milliseconds(600));
    EXPECT_FALSE(SaleKeyBuffer::isActive());
    // Running out drops the typed 8 and the Down step along with the capture.
    EXPECT_EQ(SaleKeyBuffer::take(), std::make_pair(0, QString()));
}

}  // namespace
