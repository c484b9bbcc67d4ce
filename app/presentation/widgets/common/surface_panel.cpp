/*
 * The setters store the look and ask for a repaint, and paintEvent asks the colour functions for
 * their values each time. The shadow works differently: its effect object holds fixed values, so
 * changeEvent has to load them again.
 */
#include "presentation/widgets/common/surface_panel.h"

#include "core/design/app_shadows.h"
#include "core/design/app_theme.h"
#include "core/design/theme_controller.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QPainter>

SurfacePanel::SurfacePanel(int radius, QWidget* parent)
    : QFrame(parent),
      _radius(radius),
      _fill([](const AppTheme& theme) { return AppSemanticColorsX::semanticColors(theme).cardSurface; }) {}

void SurfacePanel::setBorder(ThemeColor border, qreal width) {
    _border = std::move(border);
    _borderWidth = width;
    update();
}

void SurfacePanel::setShadow(Shadow shadow) {
    _shadow = shadow;
    if (shadow == Shadow::none) {
        setGraphicsEffect(nullptr);
        return;
    }
    if (!graphicsEffect()) setGraphicsEffect(new QGraphicsDropShadowEffect(this));
    updateShadow();
}

void SurfacePanel::updateShadow() {
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
    // While _shadow is none, a drop shadow that a caller installed itself keeps its own values
    // through a theme change.
    if (!effect || _shadow == Shadow::none) return;
    const bool dark = ThemeController::inForce().isDark();
    const AppShadow s = _shadow == Shadow::card ? AppShadows::card(dark) : AppShadows::elevated(dark);
    effect->setColor(s.color);
    effect->setOffset(s.offset);
    effect->setBlurRadius(s.blurRadius);
}

void SurfacePanel::changeEvent(QEvent* event) {
    // A new theme arrives as a new application palette.
    if (event->type() == QEvent::PaletteChange) updateShadow();
    QFrame::changeEvent(event);
}

void SurfacePanel::paintEvent(QPaintEvent*) {
    const AppTheme& theme = ThemeController::inForce();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the box shrinks by half the border: with a width of 2 each
    // side moves in by 1 and the line is not cut at the widget's edge.
    const qreal inset = _border ? _borderWidth / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setPen(_border ? QPen(_border(theme), _borderWidth) : Qt::NoPen);
    p.setBrush(_fill(theme));
    p.drawRoundedRect(box, _radius, _radius);
}

#include "moc_surface_panel.cpp"
