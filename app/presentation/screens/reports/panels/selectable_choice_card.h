#pragma once
// A choice among a few (the report modes): icon and label centred on a card
// 48 pixels high; the selected one tinted and outlined in the primary
// colour. Changes of look take 150 ms. A tap runs the callback; the card
// keeps no choice of its own.

#include <QAbstractButton>
#include <QVariantAnimation>
#include <functional>

class SelectableChoiceCard : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 48;
    static constexpr int kAnimationMs = 150;

    SelectableChoiceCard(const QString& label, const QString& materialIcon, bool selected, std::function<void()> onTap,
                         QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }

    QSize sizeHint() const override { return {160, kHeight}; }
    QSize minimumSizeHint() const override { return {48, kHeight}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _icon;
    bool _selected;
    double _shown;  // 0 not selected … 1 selected, animated
    QVariantAnimation _change;
};
