#pragma once
// The framed panel: card surface, thin border, rounded corners, soft shadow
// and 24 of room around its child.

#include <QFrame>

class AppCard : public QFrame {
    Q_OBJECT
public:
    explicit AppCard(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return _child; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateShadow();
    QWidget* _child;
};
