#pragma once
// Drop shadows of cards and raised panels. Pass true when the theme in force
// is dark (AppTheme::isDark()).
//
//   const AppShadow s = AppShadows::card(theme.isDark());
//   auto* effect = new QGraphicsDropShadowEffect(widget);
//   effect->setColor(s.color); effect->setOffset(s.offset); effect->setBlurRadius(s.blurRadius);

#include <QColor>
#include <QPointF>

struct AppShadow {
    QColor color;
    QPointF offset;
    double blurRadius = 0;
};

struct AppShadows {
    static AppShadow card(bool isDark);
    static AppShadow elevated(bool isDark);  // sidebar and other raised panels
};
