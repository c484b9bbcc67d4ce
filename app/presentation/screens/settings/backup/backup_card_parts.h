#pragma once
// The small pieces the export and restore cards and their dialogs are made
// of: a header with its round badge, a tinted list box, the list lines
// (contents of the file, warnings, dialog bullets) and the cards' buttons.

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class QVBoxLayout;

namespace backup_cards {

// The icon in a circle tinted with `accent`.
QLabel* roundBadge(const QString& icon, const QColor& accent, int diameter, int iconSize, QWidget* parent);
// Badge, title and the muted line under it.
QWidget* header(const QString& icon, const QColor& accent, const QString& title, const QString& subtitle,
                QWidget* parent);
QFrame* divider(const QColor& color, QWidget* parent);

// A scrollable box tinted with `accent`, headed by `heading` in that colour;
// the lines go into the returned layout.
QWidget* tintedList(const QColor& accent, const QString& heading, const char* name, QVBoxLayout** lines,
                    QWidget* parent);

// One line of the file's contents: the icon in the accent colour, dimmed
// unless highlighted; muted text, or bold normal text when highlighted.
QWidget* infoItem(const QString& icon, const QString& line, const QColor& accent, bool highlighted, QWidget* parent);
// One warning: a dimmed triangle and normal text, or for a critical one the
// error icon and bold text in the error colour.
QWidget* warningItem(const QString& line, bool critical, QWidget* parent);
// "• " in bold muted text and the line wrapped beside it.
QWidget* dialogBullet(const QString& line, QWidget* parent);

// The full-width buttons: filled in `color`, or outlined in it.
QPushButton* filledButton(const QString& label, const QString& icon, const QColor& color, QWidget* parent,
                          const char* name);
QPushButton* outlinedButton(const QString& label, const QString& icon, const QColor& color, QWidget* parent,
                            const char* name);

}  // namespace backup_cards
