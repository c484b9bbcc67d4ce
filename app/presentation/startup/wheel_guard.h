#pragma once
// The mouse wheel scrolls the page: it never moves a drop-down, a spin box or
// a slider that passes under the pointer (their settings are saved at once).
// They change by a click or the keyboard only.

class QObject;
class QEvent;

namespace WheelGuard {

// Once per run, on the application: every window of the program follows it.
void install();

// Whether the wheel event `event` over `receiver` is kept from it.
bool keepsFrom(const QObject* receiver, const QEvent* event);

}  // namespace WheelGuard
