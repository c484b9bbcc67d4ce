/*
 * Keeps the count of open popups and signals its changes; replacing a popup with another leaves it
 * alone.
 */
#include "presentation/overlays/popup_route_tracker.h"

#include <algorithm>

void PopupRouteTracker::didReplace(bool newIsPopup, bool oldIsPopup) {
    if (newIsPopup == oldIsPopup) return;
    change(newIsPopup ? 1 : -1);
}

void PopupRouteTracker::change(int delta) {
    // Summed in 64 bits, so a large delta cannot overflow before the clamp.
    const qint64 next = qint64(_openCount) + delta;
    _openCount = int(std::clamp<qint64>(next, 0, kMaxCount));
    emit changed();
}

#include "moc_popup_route_tracker.cpp"
