#pragma once
// Pieces the user and role editors share: the title row with its close
// button, captioned fields and the outlined secondary button.

#include <QString>
#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace editor_parts {
// Title and an X that closes the sheet without a result.
QLabel* addTitleRow(QBoxLayout* column, QWidget* editor, const QString& title);
QLabel* addCaption(QBoxLayout* column, QWidget* parent, const QString& text);
// A one-line text field wrapped for the on-screen keyboard.
QLineEdit* addTextField(QBoxLayout* column, QWidget* parent, const QString& caption, const char* objectName);
QPushButton* outlinedButton(const QString& label, const QString& icon, QWidget* parent);
// A button drawn as its icon or text alone, with a faint fill on hover.
void flatLook(QPushButton* button, const QString& extra = {});
// The page header's back arrow, going to `route`.
QPushButton* backArrow(QWidget* page, const QString& route);
// The page title.
QLabel* pageTitle(QWidget* page, const QString& text);
}  // namespace editor_parts
