/*
 * Collects number keys and arrow presses for a limited time after start(), until they are taken
 * over. All calls share one static state: handle() fills it, takeKeys() hands it over and stops,
 * and the timer discards whatever nobody took.
 */
#include "presentation/screens/widgets/ventas/sale_key_buffer.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <chrono>

namespace {

struct Capture {
    bool active = false;
    QString typed{};
    std::vector<qint64> times{};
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
    // The timer of an earlier start() would otherwise cut the new capture short.
    state.timer.cancel();
    state.active = true;
    state.typed.clear();
    state.times.clear();
    state.arrows = 0;
    state.timer = timers.singleShot(std::chrono::milliseconds(kCaptureMs), [] { stop(); });
}

void SaleKeyBuffer::stop() {
    Capture& state = capture();
    state.active = false;
    state.typed.clear();
    state.times.clear();
    state.arrows = 0;
    state.timer.cancel();
    state.timer = TimerHandle();
}

std::pair<int, QString> SaleKeyBuffer::take() {
    Keys keys = takeKeys();
    return {keys.arrows, std::move(keys.typed)};
}

SaleKeyBuffer::Keys SaleKeyBuffer::takeKeys() {
    const Capture& state = capture();
    // Copied first, because stop() empties the state.
    Keys keys{state.arrows, state.typed, state.times};
    stop();
    return keys;
}

// Cuts at the first key not older than ms: with times 100, 200 and 300, dropFrom(200) keeps one
// character. Arrows stay.
void SaleKeyBuffer::dropFrom(qint64 ms) {
    Capture& state = capture();
    std::size_t kept = 0;
    while (kept < state.times.size() && state.times[kept] < ms) ++kept;
    state.times.resize(kept);
    state.typed.truncate(qsizetype(kept));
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
    // One character per key keeps typed and times the same length, which dropFrom() relies on.
    state.typed += text == QLatin1String(",") ? QStringLiteral(".") : text;
    state.times.push_back(qint64(event->timestamp()));
    return true;
}

bool SaleKeyBuffer::isActive() { return capture().active; }
