/*
 * Paints the gradient half of the tour card and keeps its icon, title and dots in line with the
 * current step. setStep compares the new state with the remembered one to decide whether to blend
 * the gradient and replay the icon, so repeated calls with the same state start neither. The blend
 * tween merely requests repaints; paintEvent reads its value and mixes _from and _to on the spot.
 * applyScale recomputes the sizes that depend on the screen scaling.
 */
#include "presentation/screens/onboarding/tour_modal_side_panel.h"

#include "core/design/design.h"
#include "presentation/screens/onboarding/tour_growing_icon.h"
#include "presentation/screens/onboarding/tour_progress_dots.h"
#include "presentation/screens/onboarding/tour_tween.h"
#include "presentation/widgets/common/text_style.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Linear per channel: from 0.2 to 0.6 at t = 0.25 gives 0.3. Alpha is not carried over, so the
// result is opaque.
QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}
}  // namespace

TourModalSidePanel::TourModalSidePanel(Timers& timers, QWidget* parent)
    : QWidget(parent), _blend(new TourTween(timers, std::chrono::milliseconds(400), QEasingCurve::InOutCubic, this)) {
    setObjectName(QStringLiteral("tourSidePanel"));
    auto* column = new QVBoxLayout(this);
    column->addStretch();
    _icon = new TourGrowingIcon(timers, 0.6, std::chrono::milliseconds(600), this);
    _icon->setObjectName(QStringLiteral("tourSideIcon"));
    column->addWidget(_icon, 0, Qt::AlignHCenter);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("tourSideTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setWordWrap(true);
    column->addWidget(_title);
    _dots = new TourProgressDots(timers, this);
    column->addWidget(_dots);
    column->addStretch();
    connect(_blend, &TourTween::changed, this, qOverload<>(&QWidget::update));
    // Has to come after the icon, title, dots and layout exist, as it touches all of them.
    applyScale();
}

QString TourModalSidePanel::title() const { return _title->text(); }
QString TourModalSidePanel::iconName() const { return _icon->iconName(); }

void TourModalSidePanel::setStep(TourStep step, const TourStepContent& content, TourModalMode mode) {
    const bool celebrating = mode == TourModalMode::celebrating;
    _title->setText(celebrating ? QStringLiteral("¡Listo!") : content.sideTitle);
    _icon->setIcon(celebrating ? QStringLiteral("check_circle") : content.icon, Qt::white, Design::iw(84));
    _dots->setCurrent(int(step));
    const TourGradient gradient = tourGradient(step, mode);
    // On the first step both ends are the same gradient, so the tween's value makes no difference
    // and nothing blends. Later, an unchanged gradient leaves a running blend alone.
    if (!_shown) {
        _from = _to = gradient;
    } else if (gradient != _to) {
        _from = _to;
        _to = gradient;
        _blend->start();
    }
    // Going between normal and confirmSkip within one step does not replay the icon; entering or
    // leaving the celebration does.
    if (!_shown || step != _step || celebrating != _celebrating) _icon->restart();
    _shown = true;
    _step = step;
    _celebrating = celebrating;
    update();
}

void TourModalSidePanel::setCornerRadius(double radius) {
    _radius = radius;
    update();
}

void TourModalSidePanel::applyScale() {
    // Before the first setStep there is no icon name to render again at the new size.
    if (!_icon->iconName().isEmpty()) _icon->setIcon(_icon->iconName(), Qt::white, Design::iw(84));
    setTextStyle(_title, std::max(14, Design::iw(24)), 800, Qt::white);
    layout()->setContentsMargins(Design::iw(24), Design::ih(24), Design::iw(24), Design::ih(24));
    layout()->setSpacing(Design::ih(18));
    // The dots' size hint depends on the scaling, so the layout must be told to ask for it again.
    _dots->updateGeometry();
}

void TourModalSidePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Rounded on the card's left corners only.
    QPainterPath shape;
    // The shape reaches one radius past the right edge, which puts its right-hand arcs outside the
    // widget. At width 280 and radius 20 it is 300 wide and its right arcs begin at x = 280,
    // leaving that side square.
    shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, _radius, 0), _radius, _radius);
    p.setClipRect(rect());
    p.setClipPath(shape, Qt::IntersectClip);
    const double t = _blend->value();
    QLinearGradient fill(rect().topLeft(), rect().bottomRight());
    fill.setColorAt(0, mix(_from.from, _to.from, t));
    fill.setColorAt(1, mix(_from.to, _to.to, t));
    p.fillRect(rect(), fill);
    // Four translucent circles, partly outside the panel.
    const double w = width(), h = height();
    // Positions and radii are fractions of the panel, so the pattern scales with it. At width 280
    // the first circle has its centre at x = 266 and radius 126, and the clip cuts it off at 280.
    const struct {
        double x, y, r, alpha;
    } circles[] = {
        {w * 0.95, h * 0.02, w * 0.45, 0.10},
        {w * -0.10, h * 0.92, w * 0.50, 0.08},
        {w * 0.12, h * 0.18, w * 0.10, 0.12},
        {w * 0.88, h * 0.72, w * 0.16, 0.08},
    };
    p.setPen(Qt::NoPen);
    for (const auto& c : circles) {
        QColor white(Qt::white);
        white.setAlphaF(c.alpha);
        p.setBrush(white);
        p.drawEllipse(QPointF(c.x, c.y), c.r, c.r);
    }
}

#include "moc_tour_modal_side_panel.cpp"
