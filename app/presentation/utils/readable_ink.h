#pragma once
// Text colours that stay readable on a given fill.

#include <QColor>

namespace look {
// Text on `fill`: white while it keeps the 4.5 : 1 of body text, else a dark ink.
QColor readableOn(const QColor& fill);
// The WCAG contrast ratio of the two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);
}  // namespace look
