#pragma once
// A plain card frame of the about page until its own card arrives.

#include <QFrame>

class QVBoxLayout;

// Card surface, border, rounded corners and 20 of room; with a title, an
// icon, the title and the subtitle head it above a divider.
class CardFrameStandIn final : public QFrame {
    Q_OBJECT
public:
    CardFrameStandIn(QWidget* content, QWidget* parent = nullptr, const QString& icon = {}, const QString& title = {},
                     const QString& subtitle = {});
    QWidget* content() const { return _content; }

private:
    QWidget* _content;
};
