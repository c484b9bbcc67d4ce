#pragma once
// A text on at most two lines, the second cut with an ellipsis.

#include <QWidget>

class HighlightLabel final : public QWidget {
    Q_OBJECT
public:
    explicit HighlightLabel(QString text, QWidget* parent = nullptr);
    QString text() const { return _text; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _text;
};
