#pragma once
// The diagonal violet-to-indigo fill of the program's banners and dialog
// side panels.

#include <QLinearGradient>
#include <QRectF>

QLinearGradient brandGradient(const QRectF& area);
