/*
 * Draws a row of step dots that change width and opacity between two states. setCurrent remembers
 * the old and new index and starts the tween, whose ticks request repaints. Each paint calls dots,
 * which works out the whole row afresh from the two indices and the tween's value, so no geometry
 * is stored.
 */
#include "presentation/screens/onboarding/tour_progress_dots.h"

#include "core/design/design.h"
#include "presentation/screens/onboarding/tour_tween.h"

#include <QPainter>

namespace {
constexpr double kLaterOpacity = 0.38;
double gap() { return Design::w(6); }
}  // namespace

TourProgressDots::TourProgressDots(Timers& timers, QWidget* parent)
    : QWidget(parent), _move(new TourTween(timers, std::chrono::milliseconds(250), QEasingCurve::OutCubic, this)) {
    setObjectName(QStringLiteral("tourProgressDots"));
    setAttribute(Qt::WA_NoSystemBackground);
    connect(_move, &TourTween::changed, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TourProgressDots::setCurrent(int index) {
    // Repeating the current index must not restart the animation, as the side panel sends it with
    // every input.
    if (index == _current) return;
    _previous = _current;
    _current = index;
    _move->start();
    update();
}

QSize TourProgressDots::sizeHint() const {
    // One wide dot, six small ones and six gaps: at a scale of 1 that is 16 + 6 * (10 + 6) = 112.
    // The extra pixel makes up for the fraction lost in the cast.
    return QSize(int(Design::w(16) + (kDots - 1) * (Design::w(10) + gap())) + 1, int(Design::w(10)) + 1);
}

std::vector<TourProgressDots::Dot> TourProgressDots::dots() const {
    const double t = _move->value();
    const double small = Design::w(10), wide = Design::w(16), high = Design::w(10);
    // How dot i looks at rest when `current` is the active step; the loop blends two such states.
    auto look = [&](int i, int current) {
        return std::pair{i == current ? wide : small, i <= current ? 1.0 : kLaterOpacity};
    };
    std::vector<Dot> all(kDots);
    double total = gap() * (kDots - 1);
    for (int i = 0; i < kDots; ++i) {
        // Moving from 0 to 1 at t = 0.5, dot 1 is 10 + 6 * 0.5 = 13 wide with opacity 0.38 + 0.62
        // * 0.5 = 0.69, while dot 0 shrinks to 13 and stays opaque.
        const auto [wasWidth, wasOpacity] = look(i, _previous);
        const auto [width, opacity] = look(i, _current);
        all[size_t(i)].rect.setSize(QSizeF(wasWidth + (width - wasWidth) * t, high));
        all[size_t(i)].opacity = wasOpacity + (opacity - wasOpacity) * t;
        total += all[size_t(i)].rect.width();
    }
    // Positions need the total width, so they are set in a second pass that centres the row.
    double x = (width() - total) / 2;
    for (Dot& dot : all) {
        dot.rect.moveTo(x, (height() - high) / 2);
        x += dot.rect.width() + gap();
    }
    return all;
}

void TourProgressDots::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (const Dot& dot : dots()) {
        QColor white(Qt::white);
        white.setAlphaF(dot.opacity);
        p.setBrush(white);
        const double radius = dot.rect.height() / 2;
        p.drawRoundedRect(dot.rect, radius, radius);
    }
}

#include "moc_tour_progress_dots.cpp"
