#pragma once
// "Salir del tutorial": a pill with a thin border and a close mark in the
// error colour; raised (with a shadow) over the guided screens, flat in the
// tour's modal.

#include <QPushButton>
#include <functional>

class TourExitButton : public QPushButton {
    Q_OBJECT
public:
    TourExitButton(std::function<void()> onTap, bool raised, QWidget* parent = nullptr);
};
