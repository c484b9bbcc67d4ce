#pragma once
// The colour-style choice: one tile per style with a small preview painted in
// that style's colours for the preview brightness, its label and a round
// mark, the current style's tile outlined in the primary colour. Two tiles
// share a row from 420 wide, below that each takes the whole width. Tapping a
// tile passes its id on, also when it is the current one.

#include "core/design/app_theme_mode.h"
#include "core/design/app_theme_style.h"

#include <QPushButton>
#include <functional>
#include <vector>

class StyleTile final : public QPushButton {
    Q_OBJECT
public:
    StyleTile(const AppThemeStyle& style, bool selected, AppBrightness preview, QWidget* parent = nullptr);
    const AppThemeStyle& style() const { return _style; }
    bool selected() const { return _selected; }
    // The colour the preview is painted on.
    QColor previewSurface() const;
    // The label as drawn, cut to the room it has.
    QString shownLabel() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRectF _labelBox() const;
    const AppThemeStyle& _style;
    bool _selected;
    AppBrightness _preview;
};

class StyleList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 12;
    static constexpr int kTileHeight = 64;
    static constexpr int kTwoAcrossFrom = 420;

    using Changed = std::function<void(const QString& styleId)>;

    // `systemDark` answers the desktop's choice for the "system" mode.
    StyleList(const QString& mode, const QString& currentId, bool systemDark, Changed onChanged,
              QWidget* parent = nullptr);

    // "dark" previews dark, "system" the desktop's choice, anything else light.
    static AppBrightness previewBrightness(const QString& mode, bool systemDark);
    static double tileWidth(double width);
    const std::vector<StyleTile*>& tiles() const { return _tiles; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {2 * 220 + kGap, heightForWidth(2 * 220 + kGap)}; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void _place();
    std::vector<StyleTile*> _tiles;
};
