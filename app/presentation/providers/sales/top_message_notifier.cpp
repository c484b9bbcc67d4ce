/*
 * Publishes a text and, for a timed one, its removal; both setters cancel the running timer first,
 * so an older deadline cannot wipe a newer text.
 */
#include "presentation/providers/sales/top_message_notifier.h"

#include <QPointer>

TopMessageNotifier::TopMessageNotifier(Timers& timers) : _timers(timers) {}

void TopMessageNotifier::set(std::optional<QString> text) {
    _clear.cancel();
    publish(std::move(text));
}

void TopMessageNotifier::showFor(QString text, std::chrono::milliseconds duration) {
    _clear.cancel();
    publish(std::move(text));
    // Null once the notifier is destroyed, so a late callback publishes nothing.
    QPointer<TopMessageNotifier> self(this);
    _clear = _timers.singleShot(duration, [self] {
        if (self) self->publish(std::nullopt);
    });
}
