// Costs paid on every screen amount and every drawn frame.

#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "core/manual_timers.h"
#include "infrastructure/services/perf/perf_log_recorder.h"
#include "presentation/utils/currency_format.h"

#include <benchmark/benchmark.h>
#include <QDir>

namespace {

void moneyOnScreen(benchmark::State& state) {
    // Grows by a cent per iteration, so the same amount is not formatted twice in a row.
    double amount = 1234.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatCurrencyForCode(QStringLiteral("CRC"), amount));
        amount += 0.01;
    }
}
BENCHMARK(moneyOnScreen);

void moneyFromText(benchmark::State& state) {
    // Held as text in the variant, so each call has to deal with the grouping commas and the third
    // decimal.
    const QVariant text = QStringLiteral("1,234,567.891");
    for (auto _ : state) benchmark::DoNotOptimize(FormatHelper::money(text, QStringLiteral("$")));
}
BENCHMARK(moneyFromText);

void dateWithPattern(benchmark::State& state) {
    // Moment and pattern are built once, outside the loop, which leaves the formatting alone to be
    // timed.
    const QDateTime moment(QDate(2024, 1, 5), QTime(13, 45));
    const QString pattern = QStringLiteral("EEEE d MMMM, yyyy • h:mm a");
    for (auto _ : state) benchmark::DoNotOptimize(LocaleFormat::date(moment, pattern));
}
BENCHMARK(dateWithPattern);

// Drops the listener it is given, so no frame reaches the log except those the benchmark passes to
// onTimings itself.
class NoFrames final : public FrameTimingSource {
public:
    void setListener(Listener) override {}
};

// The per-frame work of the performance log, a minute's worth at 60 frames a second.
void perfLogFrames(benchmark::State& state) {
    // Nothing moves this clock during the run; the minute is closed by calling writeMinute
    // directly.
    ManualClock clock;
    ManualTimers timers(&clock);
    NoFrames frames;
    PerfLogRecorder log({[] { return QString(); }, clock, timers, frames, [] { return qint64(0); }, "linux", "", 1});
    const QList<FrameTiming> frame{FrameTiming{0, 0, 4000, 4000, 9000}};
    for (auto _ : state) {
        // 60 seconds * 60 frames = 3600 calls of one frame each. The reported time covers all of
        // them plus one write, so it is not the cost of a single frame.
        for (int i = 0; i < 3600; ++i) log.onTimings(frame);
        log.writeMinute();
    }
}
BENCHMARK(perfLogFrames);

}  // namespace
