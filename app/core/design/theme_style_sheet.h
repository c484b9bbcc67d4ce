#pragma once
// The one application style sheet of a theme. Controls opt into a look with
// dynamic properties (set them before the widget is shown, or re-polish):
//
//   QPushButton                         raised button (primary colour)
//   QPushButton[appButton="outlined"]   outlined button
//   QPushButton[appButton="text"]       text button
//   QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox
//                                       input fields; [error="true"] draws the error outline
//   QFrame[appCard="true"]              card (the shadow is a QGraphicsDropShadowEffect, AppShadows)
//   QFrame[appDivider="true"]           divider line (its thickness: theme.divider.thickness)
//   [appBar="true"]                     app bar
//   [appDialog="true"]                  dialog panel
//   [appChip="true"]                    chip
//   QLabel[appText="titleLarge"]        any role of AppTextTheme::roles()
//   QWidget[appTone="muted"]            the text colour of any role of appTones()
//                                       (set it with setAppTone)
//
// Plain QWidget subclasses paint a style-sheet background only with
// Qt::WA_StyledBackground set.

#include <QString>

struct AppTheme;

QString themeStyleSheet(const AppTheme& theme);
