#include "presentation/screens/support/chat/chat_motion.h"

#include <cmath>

namespace chat_motion {

namespace {
double factor = 1.0;
}

double speed() { return factor; }
void setSpeed(double value) { factor = value; }
int duration(int baseMs) { return int(std::lround(baseMs * factor)); }

void run(QVariantAnimation& animation, int baseMs) {
    animation.stop();
    const int ms = duration(baseMs);
    if (ms <= 0) {
        // One step at the end, so that listeners see the final value.
        animation.setDuration(1);
        animation.start();
        animation.setCurrentTime(1);
        return;
    }
    animation.setDuration(ms);
    animation.start();
}

}  // namespace chat_motion
