/*
 * Sets up a label once, in its constructor: wrapping, font, margins, style and shadow. Its text
 * and look then rely on QLabel's own painting.
 */
#include "presentation/screens/onboarding/tour_hint_bubble.h"

#include "presentation/screens/onboarding/tour_geometry.h"

#include <QGraphicsDropShadowEffect>

TourHintBubble::TourHintBubble(const QString& hint, QWidget* parent) : QLabel(hint, parent) {
    setObjectName(QStringLiteral("tourHintBubble"));
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    // With word wrap on, a long hint grows downwards instead of past the pointer's width.
    setMaximumWidth(int(TourGeometry::kPointerWidth));
    // Font and room set here, not in the style sheet, so that the pointer
    // can measure the text.
    QFont bold = font();
    bold.setPixelSize(15);
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setContentsMargins(16, 12, 16, 12);
    // The selector matches the object name set above; changing one without the other loses the
    // card's style.
    setStyleSheet(QStringLiteral("#tourHintBubble { color: white; border-radius: %1px; background: "
                                 "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #7C4DFF, stop:1 #536DFE); }")
                      .arg(int(TourGeometry::kHoleRadius)));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    // Alpha 90 of 255 is about 35 % black.
    shadow->setColor(QColor(0, 0, 0, 90));
    setGraphicsEffect(shadow);
}

#include "moc_tour_hint_bubble.cpp"
