#pragma once
// The small "Oculto" chip with a lock shown in place of a hidden amount; a
// tap asks for the administrator's unlock.

#include <functional>

class QPushButton;
class QWidget;

QPushButton* buildLockedBadge(QWidget* parent, std::function<void()> onUnlock);
