/*
 * Lays a dimmed backdrop with a centred card over the parent and swaps the card's main view as new
 * input arrives. setInput stores the input, passes the step to the side panel, builds a view if
 * step, mode or content differ, and ends with relayout. The view goes through showView, which
 * either replaces the old one at once or runs the cross-fade with _leaving and _view as its two
 * ends. A parent resize comes in through eventFilter, becomes this widget's own resize and so
 * reaches relayout.
 */
#include "presentation/screens/onboarding/tour_modal.h"

#include "core/design/design.h"
#include "presentation/screens/onboarding/tour_exit_button.h"
#include "presentation/screens/onboarding/tour_geometry.h"
#include "presentation/screens/onboarding/tour_modal_side_panel.h"
#include "presentation/screens/onboarding/tour_modal_views.h"
#include "presentation/screens/onboarding/tour_tween.h"
#include "presentation/utils/shell_colors.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double kSlide = 0.04;  // of the main area's width

// The opacity effect is made on first use and reused on later ticks; the widget owns it. A null
// widget is accepted because a cross-fade tick may find _leaving or _view empty.
void setOpacity(QWidget* widget, double opacity) {
    if (!widget) return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

// Gone from the screen at once, deleted later: it may hold the button whose
// click is running.
void discardFace(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
}
}  // namespace

TourModal::TourModal(Timers& timers, QWidget* parent)
    : QWidget(parent),
      _timers(timers),
      _fadeIn(new TourTween(timers, std::chrono::milliseconds(300), QEasingCurve::OutCubic, this)),
      _crossFade(new TourTween(timers, std::chrono::milliseconds(250), QEasingCurve::OutCubic, this)) {
    setObjectName(QStringLiteral("tourModal"));
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    _card = new QFrame(this);
    _card->setObjectName(QStringLiteral("tourCard"));
    _card->setAttribute(Qt::WA_StyledBackground);
    _side = new TourModalSidePanel(timers, _card);
    _area = new QWidget(_card);
    _area->setObjectName(QStringLiteral("tourMainArea"));
    _exit = new TourExitButton(
        [this] {
            // The callback is copied before the call: it may lead to setInput, which replaces
            // _input and would destroy the function while it runs. An empty callback does nothing.
            if (auto onExit = _input.onExit) onExit();
        },
        false, _area);
    _exit->hide();
    connect(_fadeIn, &TourTween::changed, this, [this](double t) { setOpacity(this, t); });
    // Setting a null effect deletes the opacity effect, so once faded in the modal paints directly
    // again instead of through an offscreen pixmap.
    connect(_fadeIn, &TourTween::finished, this, [this] { setGraphicsEffect(nullptr); });
    connect(_crossFade, &TourTween::changed, this, [this](double t) {
        setOpacity(_leaving, 1 - t);
        setOpacity(_view, t);
        placeViews(1 - t);
    });
    connect(_crossFade, &TourTween::finished, this, &TourModal::endCrossFade);
    connect(&Design::instance(), &Design::changed, this, &TourModal::relayout);
    // A child widget is not told of its parent's resizes, so the filter watches for them; the
    // first size is taken here.
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

// isHidden reads the child's own flag, unlike isVisible, so the answer also holds while the modal
// itself is not on screen.
TourModalSidePanel* TourModal::sidePanel() const { return _side->isHidden() ? nullptr : _side; }
TourExitButton* TourModal::exitButton() const { return _exit->isHidden() ? nullptr : _exit; }

void TourModal::setInput(TourModalInput input) {
    // The new input is in place before any view is built, since buildView reads _input; the old
    // one is kept for the comparison below.
    const TourModalInput previous = std::exchange(_input, std::move(input));
    const bool first = !std::exchange(_hasInput, true);
    _side->setStep(_input.step, _input.content, _input.mode);
    _exit->setVisible(_input.mode == TourModalMode::normal && _input.step != TourStep::done);
    // New callbacks alone rebuild nothing, because the buttons look them up when pressed. New
    // content within the same step and mode rebuilds the view but swaps it without a fade.
    const bool changed =
        first || previous.step != _input.step || previous.mode != _input.mode || previous.content != _input.content;
    if (changed) showView(buildView(), !first && (previous.step != _input.step || previous.mode != _input.mode));
    relayout();
}

// The callbacks are read when pressed, so that a new input's take effect.
QWidget* TourModal::buildView() {
    switch (_input.mode) {
        case TourModalMode::celebrating:
            return TourModalViews::celebration(_timers, _input.step, _area);
        case TourModalMode::confirmSkip:
            return TourModalViews::skipConfirm(
                [this] {
                    if (auto onContinue = _input.onContinue) onContinue();
                },
                [this] {
                    if (auto onSkip = _input.onSkip) onSkip();
                },
                _area);
        case TourModalMode::normal:
            break;
    }
    return TourModalViews::content(
        _input.step, _input.content,
        [this] {
            if (auto onPrimary = _input.onPrimary) onPrimary();
        },
        _area);
}

void TourModal::showView(QWidget* view, bool crossFade) {
    // Settles a fade still running, so that its leaving view is discarded before _leaving is
    // overwritten and lost.
    endCrossFade();
    _leaving = _view;
    _view = view;
    _view->show();
    // A newly created view stacks above its older siblings and would cover the exit button.
    _exit->raise();
    if (!crossFade || !_leaving) {
        discardFace(_leaving);
        placeViews(0);
        return;
    }
    // The starting state is set before the tween runs, so the new view cannot flash at full
    // opacity in its final place.
    setOpacity(_leaving, 1);
    setOpacity(_view, 0);
    placeViews(1);
    _crossFade->start();
}

// Serves both as the tween's finished slot and as a direct call before a new view, so it has to
// cope with no leaving view and, at first, no current one.
void TourModal::endCrossFade() {
    _crossFade->finish();
    discardFace(_leaving);
    _leaving = nullptr;
    if (_view) _view->setGraphicsEffect(nullptr);
    placeViews(0);
}

// `slide` 1 puts the new view 4 % of the area's width to the right, 0 in place.
void TourModal::placeViews(double slide) {
    // In an area 620 wide, slide 1 gives 620 * 0.04 = 24.8, cut to 24 px; slide 0.5 gives 12 px.
    // The leaving view stays in place.
    const QRect area = _area->rect();
    if (_leaving) _leaving->setGeometry(area);
    if (_view) _view->setGeometry(area.translated(int(area.width() * kSlide * slide), 0));
}

void TourModal::relayout() {
    const QSizeF cardSize = TourGeometry::cardSize(size());
    // A window smaller than the card's margins could give a negative size, hence the floor at 0. A
    // 900 px card in a 1280 px window starts at x = 190.
    const QSize card(std::max(0, int(cardSize.width())), std::max(0, int(cardSize.height())));
    _card->setGeometry((width() - card.width()) / 2, (height() - card.height()) / 2, card.width(), card.height());
    const double radius = Design::r(20);
    const QColor fill = look::isDark(this) ? look::surface(this) : QColor(Qt::white);
    // Only when it changes: a new style sheet polishes every view again.
    const QString look =
        QStringLiteral("#tourCard { background: %1; border-radius: %2px; }").arg(fill.name()).arg(Design::ir(20));
    if (look != _card->styleSheet()) _card->setStyleSheet(look);
    const bool side = TourGeometry::cardHasSidePanel(card.width());
    // The cap at the card's width keeps the main area's width from going negative.
    const int sideWidth = side ? std::min(card.width(), Design::iw(280)) : 0;
    _side->setVisible(side);
    _side->setCornerRadius(radius);
    _side->setGeometry(0, 0, sideWidth, card.height());
    _side->applyScale();
    _area->setGeometry(sideWidth, 0, card.width() - sideWidth, card.height());
    // The button takes its size first, because its width decides where its left edge goes.
    _exit->adjustSize();
    _exit->move(_area->width() - _exit->width() - 16, 16);
    // A resize during a cross-fade keeps the slide at its current point: at a tween value of 0.25
    // the view is still 0.75 of the way out.
    placeViews(_crossFade->isRunning() ? 1 - _crossFade->value() : 0);
}

bool TourModal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void TourModal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
    // Later shows take the focus again but do not repeat the fade.
    if (std::exchange(_shownOnce, true)) return;
    setOpacity(this, 0);
    _fadeIn->start();
}

void TourModal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void TourModal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 102));  // black at 40 %
}

// The backdrop takes every click and key, so nothing below reacts.
void TourModal::mousePressEvent(QMouseEvent* event) { event->accept(); }
void TourModal::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
// Accepting the event stops Qt from passing it on to the parent widget. Keys that a focused child
// ignores come up to here and end here too.
void TourModal::keyPressEvent(QKeyEvent* event) { event->accept(); }

#include "moc_tour_modal.cpp"
