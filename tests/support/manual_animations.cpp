#include "support/manual_animations.h"

namespace test_support {

namespace {
// Qt takes one driver at a time: a fixture within a fixture keeps the outer one's.
const ManualAnimations* installedAnimations = nullptr;
}  // namespace

ManualAnimations::ManualAnimations(Timers& timers) : _timers(timers) {
    if (installedAnimations) return;
    installedAnimations = this;
    install();
}

ManualAnimations::~ManualAnimations() {
    _frames.cancel();
    if (installedAnimations != this) return;
    uninstall();
    installedAnimations = nullptr;
}

void ManualAnimations::start() {
    // Qt counts from the start of each run of animations.
    _elapsed = 0;
    QAnimationDriver::start();
    _frames.cancel();
    _frames = _timers.periodic(kFrame, [this] {
        _elapsed += kFrame.count();
        advance();
    });
}

void ManualAnimations::stop() {
    _frames.cancel();
    QAnimationDriver::stop();
}

}  // namespace test_support
