#pragma once
// The production tasks of the home as cards in a grid of cells at most 380
// wide; a tap anywhere on a card runs its task.

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class ExtentGridLayout;
class QVariantAnimation;

struct ProductionOption {
    QString title{};
    QString description{};
    QString icon{};
    QColor color{};
    std::function<void()> onTap{};
    QString objectName{};
};

class ProductionOptionCard : public QWidget {
    Q_OBJECT
public:
    explicit ProductionOptionCard(ProductionOption option, QWidget* parent = nullptr);

    const ProductionOption& option() const { return _option; }
    bool isHovered() const { return _hovered; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void hover(bool on);

    ProductionOption _option;
    bool _hovered = false;
    double _lift = 0;
    QVariantAnimation* _animation = nullptr;
};

class ProductionOptionsGrid : public QWidget {
    Q_OBJECT
public:
    explicit ProductionOptionsGrid(std::vector<ProductionOption> options, QWidget* parent = nullptr);

    // 2 regular, 2.4 compact: width over height of a card.
    void setAspectRatio(double ratio);
    double aspectRatio() const { return _ratio; }
    QList<ProductionOptionCard*> cards() const;

private:
    ExtentGridLayout* _grid = nullptr;
    double _ratio = 2.0;
};
