#pragma once
// Small pieces the employee money screens share: the denial and period
// messages, the round initial badge, tinted pills and emptying a layout
// before it is filled again.

#include <QColor>
#include <QString>

class QLabel;
class QScrollArea;
class QLayout;
class QWidget;

namespace financial {

// Removes the messages on screen and shows `text` for 2 s: on the error
// colour with a lock icon (denials) or on the warning colour (period).
void showDenied(const QWidget* context, const QString& text);
void showPeriodLocked(const QWidget* context);

// The upper-case first letter of `name` ("?" when empty) in a circle.
QLabel* initialBadge(const QString& name, int size, const QColor& color, QWidget* parent);
// A rounded pill: icon and text in `color` on a light tint of it.
QWidget* pill(const QString& icon, const QString& text, const QColor& color, const QString& objectName,
              QWidget* parent);
// A vertical scroll area without frame or background of its own, so the
// rounded card behind it shows; `content` is the widget it scrolls.
QScrollArea* plainScroll(QWidget* content, QWidget* parent);
// The note of an empty movement list: a faded receipt of `iconSize` over
// `text`, centred; `textName` names the text's label when given.
QWidget* noMovementsNote(const QString& text, int iconSize, const QString& textName, QWidget* parent);
// Deletes every item and widget of `layout`.
void clearLayout(QLayout* layout);

}  // namespace financial
