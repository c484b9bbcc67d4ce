/*
 * Draws icons by name and reads the result back as pixels, so shape is judged by alpha and colour
 * by hue, saturation and value. The same icon is taken as a pixmap, as a QIcon and through a
 * painter, and the three must agree. The remaining tests cover the screen scale, the disabled
 * look, names that give nothing, and the log line for an unknown name, which is caught by swapping
 * Qt's message handler for a moment.
 */
#include "presentation/widgets/common/app_icons.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QStringList>

namespace {

// Brings images to one format without premultiplied colour, so that whole images can be compared
// with == and pixels read alike.
QImage straight(const QPixmap& pm) { return pm.toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(AppIcons, OneIconInTwoColoursDiffersInHueOnly) {
    // Both colours have saturation 200 and value 220, so only the hue, 0 against 220, may differ
    // between the images.
    const QColor red = QColor::fromHsv(0, 200, 220);
    const QColor blue = QColor::fromHsv(220, 200, 220);
    const QImage a = straight(AppIcons::pixmap(QStringLiteral("home"), red, 48));
    const QImage b = straight(AppIcons::pixmap(QStringLiteral("home"), blue, 48));
    ASSERT_EQ(a.size(), QSize(48, 48));
    ASSERT_EQ(b.size(), a.size());
    int inked = 0;
    int clear = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor pa = a.pixelColor(x, y);
            const QColor pb = b.pixelColor(x, y);
            ASSERT_EQ(pa.alpha(), pb.alpha()) << x << "," << y;  // the same shape, edges included
            if (pa.alpha() == 0) {
                ++clear;
                continue;
            }
            if (pa.alpha() < 128) continue;  // too faint to carry a precise colour
            ++inked;
            EXPECT_NEAR(pa.hsvHue(), 0, 2) << x << "," << y;
            EXPECT_NEAR(pb.hsvHue(), 220, 2) << x << "," << y;
            EXPECT_NEAR(pa.hsvSaturation(), pb.hsvSaturation(), 3) << x << "," << y;
            EXPECT_NEAR(pa.value(), pb.value(), 3) << x << "," << y;
        }
    }
    // 48 * 48 / 5 is 460 in whole numbers, so over 460 of the 2304 pixels must be inked and as
    // many clear.
    EXPECT_GT(inked, 48 * 48 / 5);  // a house, not a blank square
    EXPECT_GT(clear, 48 * 48 / 5);  // nor a filled one
}

TEST(AppIcons, PixmapHonoursTheScreenScale) {
    // 22 logical pixels at scale 2.0 make 44 device pixels a side.
    const QPixmap pm = AppIcons::pixmap(QStringLiteral("inventory_2"), Qt::black, 22, 2.0);
    EXPECT_EQ(pm.size(), QSize(44, 44));
    EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), 2.0);
}

TEST(AppIcons, IconPaintsLikeThePixmap) {
    const QIcon icon = AppIcons::icon(QStringLiteral("lock"), QColor(0x12, 0x34, 0x56));
    ASSERT_FALSE(icon.isNull());
    const QImage fromIcon = straight(icon.pixmap(QSize(32, 32)));
    const QImage direct = straight(AppIcons::pixmap(QStringLiteral("lock"), QColor(0x12, 0x34, 0x56), 32));
    EXPECT_EQ(fromIcon, direct);

    QImage painted(32, 32, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter p(&painted);
        icon.paint(&p, painted.rect());
    }
    EXPECT_EQ(painted.convertToFormat(QImage::Format_ARGB32), direct);
}

TEST(AppIcons, DisabledIconIsFaded) {
    const QIcon icon = AppIcons::icon(QStringLiteral("settings"), Qt::black);
    const QImage normal = straight(icon.pixmap(QSize(24, 24), QIcon::Normal));
    const QImage disabled = straight(icon.pixmap(QSize(24, 24), QIcon::Disabled));
    int maxNormal = 0;
    int maxDisabled = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            maxNormal = std::max(maxNormal, normal.pixelColor(x, y).alpha());
            maxDisabled = std::max(maxDisabled, disabled.pixelColor(x, y).alpha());
        }
    }
    EXPECT_EQ(maxNormal, 255);
    // The strongest pixel drops from 255 to about 97, some 38 % of full opacity.
    EXPECT_NEAR(maxDisabled, 97, 2);
}

TEST(AppIcons, UnknownOrMalformedNameGivesAnEmptyIcon) {
    for (const char* name : {"no_such_icon", "", "../home", "Home", "home.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AppIcons::icon(QString::fromLatin1(name), Qt::black).isNull());
        EXPECT_TRUE(AppIcons::pixmap(QString::fromLatin1(name), Qt::black, 24).isNull());
    }
    // A known name with size 0 gives nothing either.
    EXPECT_TRUE(AppIcons::pixmap(QStringLiteral("home"), Qt::black, 0).isNull());
}

// Qt's message handler is a plain function and cannot carry state, so the list it fills is reached
// through this pointer, which must be set while the handler is installed.
QStringList* capturedLines = nullptr;

void capture(QtMsgType, const QMessageLogContext&, const QString& message) { capturedLines->append(message); }

TEST(AppIcons, UnknownNameIsReportedOnce) {
    QStringList lines;
    capturedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    // An icon and a pixmap in another colour ask for the same name, and one line is expected for
    // both. No other test here uses the name, since an earlier report would leave this list empty.
    AppIcons::icon(QStringLiteral("missing_for_the_log"), Qt::black);
    AppIcons::pixmap(QStringLiteral("missing_for_the_log"), Qt::red, 16);
    // Put back before the assertions: a failing ASSERT returns at once and would leave the handler
    // writing to a dead list.
    qInstallMessageHandler(previous);
    capturedLines = nullptr;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("missing_for_the_log"))) << lines.front().toStdString();
}

}  // namespace
