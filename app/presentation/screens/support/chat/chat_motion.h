#pragma once
// The speed of the chat window's animations: 1 normally, 0 in tests, where
// every animation ends at once.

#include <QVariantAnimation>

namespace chat_motion {

double speed();
void setSpeed(double factor);
// `baseMs` at the current speed.
int duration(int baseMs);
// Runs `animation` over `baseMs` at the current speed; at speed 0 it jumps
// to its end.
void run(QVariantAnimation& animation, int baseMs);

}  // namespace chat_motion
