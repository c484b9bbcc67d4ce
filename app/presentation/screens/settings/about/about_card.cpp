/*
 * Passes the content to AppCard, adding only an object name.
 */
#include "presentation/screens/settings/about/about_card.h"

AboutCard::AboutCard(QWidget* content, QWidget* parent) : AppCard(content, parent) {
    setObjectName(QStringLiteral("aboutCard"));
}

#include "moc_about_card.cpp"
