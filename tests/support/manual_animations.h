#pragma once
// Qt's animations on the injected timers: while one of these lives, every
// property and variant animation of the program (side sheets sliding in,
// fades, the dialogs' entrances) moves one frame per 16 ms of `timers`, so a
// test on manual time sees them run by moving time on, never by waiting.

#include "core/timers.h"

#include <QAnimationDriver>
#include <chrono>

namespace test_support {

class ManualAnimations final : public QAnimationDriver {
public:
    static constexpr std::chrono::milliseconds kFrame{16};

    explicit ManualAnimations(Timers& timers);
    ~ManualAnimations() override;
    ManualAnimations(const ManualAnimations&) = delete;
    ManualAnimations& operator=(const ManualAnimations&) = delete;

    qint64 elapsed() const override { return _elapsed; }

protected:
    void start() override;
    void stop() override;

private:
    Timers& _timers;
    TimerHandle _frames;
    qint64 _elapsed = 0;
};

}  // namespace test_support
