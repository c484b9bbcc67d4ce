/*
 * Offers the colour modes as tiles and reports the value of the one clicked. ModeSelector makes
 * one ModeTile per option and places them itself, without a layout, two or three to a row by
 * width. The marked tile is fixed at construction: a click only calls the callback, and showing
 * another choice takes a new selector.
 */
#include "presentation/screens/settings/appearance/mode_selector.h"

#include "core/design/app_semantic_colors.h"
#include "core/design/app_theme.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

ModeTile::ModeTile(ModeOption option, bool selected, QWidget* parent)
    : QAbstractButton(parent), _option(std::move(option)), _selected(selected) {
    setObjectName(QStringLiteral("modeTile_") + _option.value);
    // paintEvent() draws the label from the option; the text set here is what the button reports
    // about itself, to accessibility tools for instance.
    setText(_option.label);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(ModeSelector::kTileHeight);
}

void ModeTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = look::primary(this);
    const AppSemanticColors colors = AppSemanticColorsX::semanticColors();
    QPainterPath frame;
    // Drawn one pixel inside the edge, because a pen of width 2 reaches one pixel to each side of
    // its path and would be clipped at the border.
    frame.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    p.fillPath(frame, _selected ? withOpacity(primary, 0.10) : colors.subtleFill);
    p.setPen(QPen(_selected ? primary : colors.border, _selected ? 2 : 1));
    p.drawPath(frame);
    const QColor ink = _selected ? primary : colors.muted;
    const int glyph = 28;
    // Icon and label are placed around the middle: in a tile 80 high the icon spans 10 to 38 and
    // the label's box starts at 44.
    p.drawPixmap(QPointF((width() - glyph) / 2.0, height() / 2.0 - glyph - 2),
                 AppIcons::pixmap(_option.icon, ink, glyph, devicePixelRatioF()));
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(_selected ? QFont::Bold : QFont::Medium);
    p.setFont(f);
    p.setPen(_selected ? primary : look::onSurface(this));
    p.drawText(QRectF(4, height() / 2.0 + 4, width() - 8, 22), Qt::AlignHCenter | Qt::AlignTop, _option.label);
}

ModeSelector::ModeSelector(const QString& current, Changed onChanged, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("modeSelector"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (const ModeOption& option : options()) {
        auto* tile = new ModeTile(option, option.value == current, this);
        // The callback and the value are copied into the connection, as the parameter is gone by
        // the time of a click. The selected tile reports its value too.
        connect(tile, &QAbstractButton::clicked, this, [onChanged, value = option.value] {
            if (onChanged) onChanged(value);
        });
        _tiles.push_back(tile);
    }
}

// The order here is the order of the tiles. A current value that matches none of these leaves all
// of them unmarked.
const std::vector<ModeOption>& ModeSelector::options() {
    static const std::vector<ModeOption> all = {
        {QStringLiteral("light"), QStringLiteral("Claro"), QStringLiteral("light_mode")},
        {QStringLiteral("dark"), QStringLiteral("Oscuro"), QStringLiteral("dark_mode")},
        {QStringLiteral("system"), QStringLiteral("Sistema"), QStringLiteral("brightness_auto")},
    };
    return all;
}

double ModeSelector::tileWidth(double width) {
    return width < kThreeAcrossFrom ? (width - kGap) / 2 : (width - 2 * kGap) / 3;
}

// Has to agree with _place(): three tiles at two per row need two rows and one gap. A longer list
// of options would need this height worked out anew.
int ModeSelector::heightForWidth(int width) const {
    return width < kThreeAcrossFrom ? 2 * kTileHeight + kGap : kTileHeight;
}

void ModeSelector::resizeEvent(QResizeEvent*) { _place(); }

void ModeSelector::_place() {
    const double w = tileWidth(width());
    const int perRow = width() < kThreeAcrossFrom ? 2 : 3;
    // The third tile, index 2, lands in row 0, column 2 with three per row, and in row 1, column 0
    // with two. Positions are rounded from the exact width, so rounding errors don't add up across
    // a row.
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        const int row = int(i) / perRow;
        const int col = int(i) % perRow;
        _tiles[i]->setGeometry(int(std::lround(col * (w + kGap))), row * (kTileHeight + kGap), int(std::lround(w)),
                               kTileHeight);
    }
}

#include "moc_mode_selector.cpp"
