#pragma once
// Colours and small drawing helpers of the support chat window.

#include "core/design/app_tone.h"
#include "presentation/screens/support/chat/support_chat_texts.h"

#include <QColor>

class QLabel;
class QWidget;

namespace chat_look {

QColor tone(support_chat_texts::Tone tone, const QWidget* widget = nullptr);
// The panel's background: the card surface of the theme.
QColor panelBackground();

// A label that shows its text as typed, never as markup.
QLabel* plainLabel(const QString& text, QWidget* parent, int size = 14, int weight = 400, QColor color = {});
// In a theme role, which follows the theme.
QLabel* plainLabel(const QString& text, QWidget* parent, int size, int weight, AppTone tone);
QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent);

}  // namespace chat_look

class QPushButton;

namespace chat_look {

enum class ButtonKind { filled, outlined, text };
QPushButton* button(const QString& label, const QString& icon, ButtonKind kind, const char* name, QWidget* parent);
// Opens the messaging link with the chat's greeting.
void openWhatsapp(const QWidget* from);

}  // namespace chat_look
