/*
 * Shows or hides the content by driving one progress value from 0 to 1 through the tween, which
 * sets both the height cap and the opacity. Whether animated or immediate, a change ends in the
 * same settling step, which removes the effect and the cap and applies the final visibility.
 */
#include "presentation/screens/settings/reveal_panel.h"

#include "presentation/utils/tween.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

RevealPanel::RevealPanel(QWidget* content, int durationMs, bool revealed, QWidget* parent)
    : QWidget(parent), _content(content), _revealed(revealed) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The panel becomes the content's parent and so its owner.
    content->setParent(this);
    column->addWidget(content);
    _animation = new Tween(durationMs, this, revealed ? 1 : 0);
    connect(_animation, &Tween::changed, this,
            [this](double t) { _step(QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t)); });
    connect(_animation, &Tween::finished, this, &RevealPanel::_settle);
    setVisible(revealed);
}

void RevealPanel::setRevealed(bool revealed) {
    if (revealed == _revealed) return;
    _revealed = revealed;
    if (!_fade) {
        _fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(_fade);
    }
    // The cap goes to zero before show(), otherwise the panel could appear at full height for a
    // moment.
    if (revealed && isHidden()) {
        setMaximumHeight(0);
        show();
    }
    _animation->runToward(revealed);
}

void RevealPanel::setRevealedNow(bool revealed) {
    _revealed = revealed;
    _animation->jumpTo(revealed);
    _settle();
}

int RevealPanel::_fullHeight() const {
    QLayout* column = layout();
    // Wrapped content needs more height when narrow, so the actual width is used once there is
    // one.
    return column->hasHeightForWidth() && width() > 0 ? column->heightForWidth(width()) : column->sizeHint().height();
}

void RevealPanel::_step(double shown) {
    setMaximumHeight(int(_fullHeight() * shown));
    if (_fade) _fade->setOpacity(shown);
}

void RevealPanel::_settle() {
    // At rest the panel takes no effect: a long card then paints as usual.
    setGraphicsEffect(nullptr);
    // Replacing the effect has already deleted it, so the pointer is cleared and the next animated
    // change creates a new one.
    _fade = nullptr;
    setMaximumHeight(QWIDGETSIZE_MAX);
    setVisible(_revealed);
}

#include "moc_reveal_panel.cpp"
