#pragma once
// The text in the sales screen's top bar in place of its title: none while
// the title shows. One timer for the run takes a shown text away; a newer
// text starts it again.

#include "core/state/state_notifier.h"
#include "core/timers.h"

#include <QString>
#include <chrono>
#include <optional>

class TopMessageNotifier final : public StateNotifier<std::optional<QString>> {
public:
    explicit TopMessageNotifier(Timers& timers);

    // Stops the timer: a text set here stays until replaced.
    void set(std::optional<QString> text);
    // Shows the text and takes it away `duration` after this call.
    void showFor(QString text, std::chrono::milliseconds duration);

private:
    Timers& _timers;
    TimerHandle _clear;
};
