#pragma once
// Keeps the keys the cashier types while a dialog of the sales screen is
// opening, so that the dialog replays them once it has the focus: the arrow
// presses as a signed count (down +1, up -1) and the digits, "." and ","
// (kept as ".") as text. One capture for the whole process; it ends when a
// dialog takes it, on `stop`, or 3 s after `start`.
//
//   SaleKeyBuffer::start(timers);          // just before opening the dialog
//   if (SaleKeyBuffer::handle(event)) ...  // for each key reaching the screen
//   auto [arrows, typed] = SaleKeyBuffer::take();

#include "core/timers.h"

#include <QString>
#include <utility>
#include <vector>

class QKeyEvent;

class SaleKeyBuffer {
public:
    static constexpr int kCaptureMs = 3000;

    // Empties the buffer and captures for the next 3 s; a capture running is
    // discarded. `timers` must outlive the capture.
    static void start(Timers& timers = Timers::system());
    static void stop();
    // What was captured (arrow count, typed text); ends the capture.
    static std::pair<int, QString> take();
    struct Keys {
        int arrows = 0;
        QString typed;
        std::vector<qint64> times;  // the key event's time of each typed character
    };
    static Keys takeKeys();
    // The characters kept from `ms` on were a scanner's read, not typing:
    // they are dropped.
    static void dropFrom(qint64 ms);
    // Whether the key press was kept. Releases, and every key while no
    // capture runs, are left alone.
    static bool handle(const QKeyEvent* event);

    static bool isActive();
};
