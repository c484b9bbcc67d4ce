#pragma once
// The small heading above a group of filters: bold, slightly spaced, muted.

#include <QLabel>

class FilterSectionLabel : public QLabel {
    Q_OBJECT
public:
    explicit FilterSectionLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();
};
