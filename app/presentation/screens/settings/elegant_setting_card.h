#pragma once
// One tile of the settings hub: the item's icon in a tinted circle and its
// title, in one of three layouts chosen by the grid's flags (regular: a
// column with an underline bar; compact: a smaller column without the bar;
// dense: a row). While the mouse is over it the tile grows to 1.04 and takes
// its accent colour. A locked tile shows a lock, draws at half opacity, keeps
// the arrow cursor and ignores the mouse; its tooltip still shows.

#include "presentation/screens/settings/setting_item.h"

#include <QAbstractButton>
#include <QStringList>

class Tween;

class ElegantSettingCard final : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kGrowMs = 180;
    static constexpr int kFrameMs = 200;
    static constexpr int kAccentMs = 250;
    static constexpr double kGrownScale = 1.04;

    enum class Layout { regular, compact, dense };

    ElegantSettingCard(SettingItem item, bool compact, bool dense, QWidget* parent = nullptr);

    const SettingItem& item() const { return _item; }
    bool compact() const { return _compact; }
    bool dense() const { return _dense; }
    void setLayoutFlags(bool compact, bool dense);
    Layout layoutKind() const;
    bool showsUnderline() const { return layoutKind() == Layout::regular; }

    bool hovered() const { return _hovered; }
    // The tile's scale as drawn now.
    double scale() const;
    Tween* controller() const { return _controller; }
    // The title as drawn: at most two lines, the last cut with an ellipsis.
    QStringList titleLines() const;
    // The column's shrink to fit the tile (1 when it fits; never above 1).
    double columnFit() const;

    // `_onHover`: true when the mouse enters, false when it leaves.
    void onHover(bool inside);

    // Lines of `text` in `width` at `font`, the last one elided when more
    // would be needed.
    static QStringList wrapTitle(const QString& text, const QFont& font, double width, int maxLines = 2);

signals:
    // The route of an unlocked tile without an action.
    void navigate(const QString& route);

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    struct Metrics {
        int badge;
        int glyph;
        int fontPx;
    };
    Metrics _metrics() const;
    QFont _titleFont() const;
    double _columnHeight() const;
    void _activate();
    QColor _accent() const;

    SettingItem _item;
    bool _compact;
    bool _dense;
    bool _hovered = false;
    Tween* _controller = nullptr;  // the growth
    Tween* _frame = nullptr;       // the frame's tint
    Tween* _glow = nullptr;        // the circle and the bar
};
