// The pictures and the font the screens and documents name are in the
// resources, made at build time.

#include "presentation/app_root.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRawFont>

TEST(AppAssets, TheLogoPicturesAreSquareAndDrawn) {
    for (const char* path : {":/assets/images/tolvanologo.png", ":/assets/images/tolvanowhite.png"}) {
        SCOPED_TRACE(path);
        const QImage image(QString::fromLatin1(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), image.height());
        EXPECT_GE(image.width(), 380);  // the login shows it at 380 x 380
        EXPECT_TRUE(image.hasAlphaChannel());
        // Something is drawn in the middle, and the corners are see-through.
        EXPECT_GT(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 0);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    }
    // The white mark is white wherever it is drawn.
    const QImage white(QStringLiteral(":/assets/images/tolvanowhite.png"));
    const QColor middle = white.pixelColor(white.width() / 2, white.height() / 2);
    EXPECT_EQ(middle.rgb() & 0xFFFFFF, 0xFFFFFFu);
}

TEST(AppAssets, TheDocumentFontIsOpenSansRegular) {
    const QString path = QStringLiteral(":/assets/fonts/open-sans.regular.ttf");
    ASSERT_TRUE(QFile::exists(path));
    const int id = QFontDatabase::addApplicationFont(path);
    ASSERT_GE(id, 0);
    EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Open Sans")));
    QFontDatabase::removeApplicationFont(id);
}

// The messages' emoji are drawn: the window's font falls back on a font
// that has them.
TEST(AppAssets, TheWindowFontDrawsTheMessagesEmoji) {
    const QFont before = QApplication::font();
    installApplicationFont();
    const QStringList families = QApplication::font().families();
    QApplication::setFont(before);
    ASSERT_GE(families.size(), 2);
    EXPECT_EQ(families.front(), QStringLiteral("Open Sans"));
    bool drawn = false;
    for (const QString& family : families) {
        const QRawFont raw = QRawFont::fromFont(QFont(family));
        if (QFontDatabase::families().contains(family) && raw.supportsCharacter(char32_t(0x1F5A8))) drawn = true;
    }
    EXPECT_TRUE(drawn) << families.join(u',').toStdString();
}
