#include "presentation/screens/widgets/ventas/sale_key_buffer.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <chrono>

namespace {

struct Capture {
    bool active = false;
    QString typed{};
    int arrows = 0;
    TimerHandle timer{};
};

Capture& capture() {
    static Capture state;
    return state;
}

const QRegularExpression& amountChar() {
    static const QRegularExpression pattern(QStringLiteral("^[0-9.,]$"));
    return pattern;
}

}  // namespace

void SaleKeyBuffer::start(Timers& timers) {
    Capture& state = capture();
    state.timer.cancel();
    state.active = true;
    state.typed.clear();
    state.arrows = 0;
    state.timer = timers.singleShot(std::chrono::milliseconds(kCaptureMs), [] { stop(); });
}

void SaleKeyBuffer::stop() {
    Capture& state = capture();
    state.active = false;
    state.typed.clear();
    state.arrows = 0;
    state.timer.cancel();
    state.timer = TimerHandle();
}

std::pair<int, QString> SaleKeyBuffer::take() {
    const Capture& state = capture();
    std::pair<int, QString> taken{state.arrows, state.typed};
    stop();
    return taken;
}

bool SaleKeyBuffer::handle(const QKeyEvent* event) {
    Capture& state = capture();
    if (!state.active || !event || event->type() != QEvent::KeyPress) return false;
    if (event->key() == Qt::Key_Down) {
        ++state.arrows;
        return true;
    }
    if (event->key() == Qt::Key_Up) {
        --state.arrows;
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty() || !amountChar().match(text).hasMatch()) return false;
    state.typed += text == QLatin1String(",") ? QStringLiteral(".") : text;
    return true;
}

bool SaleKeyBuffer::isActive() { return capture().active; }
