/*
 * Puts a fixed 240-pixel labelled strip and the page area side by side, with no margins or gap
 * between them.
 */
#include "presentation/layouts/main_layout_stand_in.h"

#include <QHBoxLayout>
#include <QLabel>

MainLayoutStandIn::MainLayoutStandIn(QWidget* pageArea, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MainLayout"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* strip = new QLabel(QStringLiteral("MainLayout"), this);
    strip->setObjectName(QStringLiteral("sidebarStandIn"));
    strip->setAttribute(Qt::WA_StyledBackground);
    strip->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    strip->setFixedWidth(240);
    row->addWidget(strip);
    // The stretch of 1 gives the page area all the width the strip leaves.
    row->addWidget(pageArea, 1);
}
