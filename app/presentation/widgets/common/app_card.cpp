/*
 * Sets up a SurfacePanel with the card's radius, border and shadow, and lays the child out inside
 * it; the layout makes the card the child's parent, and a null child leaves the card empty.
 */
#include "presentation/widgets/common/app_card.h"

#include "core/design/app_radius.h"
#include "core/design/app_theme.h"

#include <QVBoxLayout>

AppCard::AppCard(QWidget* child, QWidget* parent) : SurfacePanel(AppRadius::brCard(), parent), _child(child) {
    setObjectName(QStringLiteral("appCard"));
    setBorder([](const AppTheme& theme) { return AppSemanticColorsX::semanticColors(theme).border; });
    setShadow(Shadow::card);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    if (_child) layout->addWidget(_child);
}

#include "moc_app_card.cpp"
