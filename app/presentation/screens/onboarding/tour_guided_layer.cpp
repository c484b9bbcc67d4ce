/*
 * Turns one input value into the state of several widgets that live in two other layers. The
 * constructor makes the lasting parts, and setInput() derives the hole from the spot and its
 * rectangle and hands it to them. A shared pulse drives the glow and the pointer, while the step
 * bar is replaced when its content changes. The widgets belong to their layers, so they are held
 * by guarded pointers and the destructor discards them itself.
 */
#include "presentation/screens/onboarding/tour_guided_layer.h"

#include "presentation/overlays/overlay_layer.h"
#include "presentation/overlays/overlay_paint_layer.h"
#include "presentation/screens/onboarding/tour_exit_button.h"
#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/screens/onboarding/tour_glow.h"
#include "presentation/screens/onboarding/tour_pointer.h"
#include "presentation/screens/onboarding/tour_pulse.h"
#include "presentation/screens/onboarding/tour_spotlight_barrier.h"
#include "presentation/screens/onboarding/tour_step_bar.h"

#include <QEvent>

TourGuidedLayer::TourGuidedLayer(OverlayLayer* overlay, OverlayPaintLayer* paint, Timers& timers, QObject* parent)
    : QObject(parent), _overlay(overlay), _paint(paint), _pulse(new TourPulse(timers, this)) {
    if (_overlay) {
        _barrier = new TourSpotlightBarrier(_overlay);
        _barrier->setColor(kDimColor);
        _barrier->setGeometry(_overlay->rect());
        _barrier->hide();
        // The callback is looked up at the click, so a later setInput() takes effect without a new
        // button.
        _exit = new TourExitButton(
            [this] {
                // A copy: the callback may drop this layer.
                if (auto onExit = _input.onExit) onExit();
            },
            true, _overlay);
        _exit->move(20, 16);
        _exit->show();
        _overlay->installEventFilter(this);
    }
    if (_paint) {
        _glow = new TourGlow(_paint);
        _pointer = new TourPointer(_paint);
    }
    connect(_pulse, &TourPulse::changed, this, [this](double t) {
        if (_glow) _glow->setPulse(t);
        if (_pointer) _pointer->setPulse(t);
    });
}

namespace {
// Gone from the screen at once, deleted later: the layer is often dropped
// from inside one of its own buttons' clicks.
void discard(QWidget* widget) {
    // Null is accepted: a part may not have been made, or may have gone with its parent layer.
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
}
}  // namespace

TourGuidedLayer::~TourGuidedLayer() {
    for (QWidget* part : {static_cast<QWidget*>(_barrier.data()), static_cast<QWidget*>(_glow.data()),
                          static_cast<QWidget*>(_pointer.data()), static_cast<QWidget*>(_exit.data()),
                          static_cast<QWidget*>(_bar.data())})
        discard(part);
}

TourSpotlightBarrier* TourGuidedLayer::barrier() const {
    // isHidden() reports the widget's own hidden state, so a shown part still counts while its
    // parent layer is not visible.
    return _barrier && !_barrier->isHidden() ? _barrier.data() : nullptr;
}
TourGlow* TourGuidedLayer::glow() const { return _glow && !_glow->isHidden() ? _glow.data() : nullptr; }
TourPointer* TourGuidedLayer::pointer() const { return _pointer && !_pointer->isHidden() ? _pointer.data() : nullptr; }

TourExitButton* TourGuidedLayer::exitButton() const { return _exit.data(); }
TourStepBar* TourGuidedLayer::stepBar() const { return _bar.data(); }

void TourGuidedLayer::setInput(TourGuidedInput input) {
    // The old input is kept for the comparison that decides about the step bar.
    const TourGuidedInput previous = std::exchange(_input, std::move(input));
    const bool first = !std::exchange(_hasInput, true);
    std::optional<QRectF> hole;
    // Without a measured rectangle there is no hole, even if a spot is set; barrier, glow and
    // pointer all follow from this value.
    if (_input.spot && _input.rect) hole = TourGeometry::holeFor(QRectF(*_input.rect));

    if (_barrier) {
        if (hole && _input.spot->spotlight) {
            _barrier->setHole(hole);
            // Lowered beneath its siblings so that the exit button and the step bar stay above the
            // dimming.
            _barrier->lower();
            _barrier->show();
        } else {
            _barrier->hide();
        }
    }
    // The pulse runs only while something moves with it.
    if (hole)
        _pulse->start();
    else
        _pulse->pause();
    if (_glow) {
        // The corners are dimmed just when the barrier is, with the same colour, so the two join
        // up.
        _glow->setCornerColor(hole && _input.spot->spotlight ? kDimColor : QColor(Qt::transparent));
        _glow->setPulse(_pulse->value());
        _glow->setHole(hole);
    }
    if (_pointer) {
        _pointer->setHint(_input.spot ? _input.spot->hint : QString());
        _pointer->setPulse(_pulse->value());
        _pointer->setHole(hole);
    }
    // A moved target changes only the rectangle, so the bar is left alone then and its button is
    // not replaced under the user's pointer.
    if (first || previous.step != _input.step || previous.content != _input.content ||
        previous.showBar != _input.showBar)
        updateBar();
}

void TourGuidedLayer::updateBar() {
    discard(_bar.data());
    if (!_input.showBar || !_overlay) return;
    _bar = new TourStepBar(
        _input.step, _input.content,
        [this] {
            // Copied before the call, because the callback may replace the input or drop this
            // layer.
            if (auto onShow = _input.onShowInstructions) onShow();
        },
        _overlay);
    // A child added to a parent that is already visible stays hidden until it is shown.
    _bar->show();
}

bool TourGuidedLayer::eventFilter(QObject* watched, QEvent* event) {
    // The barrier is not in a layout, so it follows the overlay's size here; the event is still
    // passed on.
    if (watched == _overlay && event->type() == QEvent::Resize && _barrier) _barrier->setGeometry(_overlay->rect());
    return QObject::eventFilter(watched, event);
}

#include "moc_tour_guided_layer.cpp"
