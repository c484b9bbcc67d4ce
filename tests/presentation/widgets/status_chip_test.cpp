/*
 * Checks how a label looks after setChipLook, by its properties and by its painted pixels. Each
 * case is laid out on a white page that is grabbed without being shown. Colours are then read at
 * the chip's top edge, just inside it and at its corner, and compared within a small tolerance
 * with the fill blended over white.
 */
#include "presentation/widgets/common/status_chip.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// `fill` laid over white, as the chip shows it on a white page.
QColor overWhite(const QColor& fill) {
    // For red 0xD3 (211) at alpha 31 this gives 211 * 31 / 255 + 224 = 249.65, so 250.
    const double a = fill.alphaF();
    auto mix = [a](int channel) { return int(std::lround(channel * a + 255 * (1 - a))); };
    return QColor(mix(fill.red()), mix(fill.green()), mix(fill.blue()));
}

// Two steps per channel leave room for the painter's own rounding when it blends.
bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

}  // namespace

TEST(StatusChip, DrawsTheInkFillCornersPaddingAndFontAskedFor) {
    const QColor red(0xD3, 0x2F, 0x2F);
    const QColor green(0x2E, 0x7D, 0x32);
    struct Case {
        const char* name;
        ChipLook look;
    };
    // The first case sets no radius, paddingX or font, so it runs on the defaults of ChipLook.
    const Case cases[] = {
        {"tinted state", {.ink = red, .fill = QColor(0xD3, 0x2F, 0x2F, 31), .paddingY = 4}},
        {"small hint",
         {.ink = green,
          .fill = QColor(0x2E, 0x7D, 0x32, 56),
          .radius = 6,
          .paddingY = 2,
          .paddingX = 6,
          .fontSize = 10,
          .fontWeight = 600}},
        {"outlined, own weight",
         {.ink = red,
          .fill = QColor(0xD3, 0x2F, 0x2F, 26),
          .radius = 8,
          .paddingY = 8,
          .paddingX = 8,
          .fontSize = 12,
          .fontWeight = 0,
          .outlined = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.setStyleSheet(QStringLiteral("background: white;"));
        page.setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto* chip = new QLabel(QStringLiteral("Abierto"), &page);
        // Taken before the look is applied: a fontSize or fontWeight of 0 must leave the label's
        // own value.
        const QFont plain = chip->font();
        setChipLook(chip, c.look);
        column->addWidget(chip, 0, Qt::AlignLeft | Qt::AlignTop);
        page.resize(200, 80);
        // Polishing settles fonts and palette, and activating the layout places the chip, without
        // the page being shown.
        page.ensurePolished();
        chip->ensurePolished();
        page.layout()->activate();

        EXPECT_EQ(chip->palette().color(QPalette::WindowText), c.look.ink);
        EXPECT_EQ(chip->font().pixelSize(), c.look.fontSize > 0 ? c.look.fontSize : plain.pixelSize());
        EXPECT_EQ(chip->font().weight(), c.look.fontWeight > 0 ? QFont::Weight(c.look.fontWeight) : plain.weight());
        // The outline adds to the padding: the outlined case expects 8 + 1 = 9 on the left and
        // top.
        const int border = c.look.outlined ? 1 : 0;
        const QMargins inset = chip->contentsMargins();
        EXPECT_EQ(inset.left(), c.look.paddingX + border);
        EXPECT_EQ(inset.top(), c.look.paddingY + border);

        const QImage shot = page.grab().toImage();
        const QRect box = chip->geometry();
        // The middle of the top edge: the line when outlined, else the fill.
        const QColor top = shot.pixelColor(box.center().x(), box.top());
        EXPECT_TRUE(near(top, c.look.outlined ? c.look.ink : overWhite(c.look.fill))) << top.name().toStdString();
        // One row below the edge or its line is still padding, even with paddingY 2, so no letter
        // can darken the pixel.
        EXPECT_TRUE(near(shot.pixelColor(box.center().x(), box.top() + border + 1), overWhite(c.look.fill)));
        // The rounded corner leaves the page showing.
        EXPECT_TRUE(near(shot.pixelColor(box.topLeft()), Qt::white)) << box.height();
    }
}
