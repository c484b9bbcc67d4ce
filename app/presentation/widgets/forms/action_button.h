#pragma once
// The large main button of a side-panel form: white caption and icon,
// centred, on the given colour, darkening while pressed.

#include <QColor>
#include <QPushButton>
#include <functional>

class ActionButton : public QPushButton {
    Q_OBJECT
public:
    ActionButton(const QString& caption, const QString& materialIcon, const QColor& color, int height, int fontSize,
                 std::function<void()> onPressed, QWidget* parent = nullptr);
};
