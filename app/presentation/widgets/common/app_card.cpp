#include "presentation/widgets/common/app_card.h"

#include "presentation/widgets/common/look.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

AppCard::AppCard(QWidget* child, QWidget* parent) : QFrame(parent), _child(child) {
    setObjectName(QStringLiteral("appCard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    if (_child) layout->addWidget(_child);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setOffset(0, 4);
    shadow->setBlurRadius(14);
    setGraphicsEffect(shadow);
    updateShadow();
}

void AppCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) updateShadow();
    QFrame::changeEvent(event);
}

void AppCard::updateShadow() {
    if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect()))
        shadow->setColor(look::withOpacity(Qt::black, look::isDark(this) ? 0.24 : 0.05));
}
