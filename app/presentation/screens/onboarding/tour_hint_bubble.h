#pragma once
// The pointer's hint: white bold text, centred, on a rounded card with the
// tour's accent gradient (#7C4DFF to #536DFE, left to right) and a shadow.

#include <QLabel>

class TourHintBubble : public QLabel {
    Q_OBJECT
public:
    explicit TourHintBubble(const QString& hint, QWidget* parent = nullptr);
};
