/*
 * Plays the alert as the application's beep, from one object shared by all callers.
 */
#include "presentation/providers/support/alert_sound.h"

#include <QApplication>

namespace {
class SystemBeep final : public AlertSound {
public:
    void play() override { QApplication::beep(); }
};
}  // namespace

AlertSound& AlertSound::system() {
    static SystemBeep beep;
    return beep;
}

// Borrowed, because a static object must not be deleted through a shared pointer.
const Provider<AlertSound> alertSoundProvider{"alertSoundProvider",
                                              [](AppContext&) { return AppContext::borrowed(AlertSound::system()); }};
