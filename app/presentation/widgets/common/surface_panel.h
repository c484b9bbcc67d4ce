#pragma once
// A rounded panel painted in the colours of the theme in force: the body of
// cards, dialogs, floating panels and notes. Colours are read at each paint,
// so a theme change shows at once.

#include <QColor>
#include <QFrame>
#include <functional>

struct AppTheme;

class SurfacePanel : public QFrame {
    Q_OBJECT
public:
    using ThemeColor = std::function<QColor(const AppTheme&)>;

    // Filled with the card surface, no border.
    explicit SurfacePanel(int radius, QWidget* parent = nullptr);

    void setFill(ThemeColor fill) {
        _fill = std::move(fill);
        update();
    }
    void setBorder(ThemeColor border, qreal width = 1.0);

    // A soft drop shadow of the theme's card or raised-panel kind.
    enum class Shadow { none, card, elevated };
    void setShadow(Shadow shadow);

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* event) override;

private:
    void updateShadow();

    int _radius;
    ThemeColor _fill;
    ThemeColor _border;
    qreal _borderWidth = 0;
    Shadow _shadow = Shadow::none;
};
