// Renders an SVG of the assets to a square PNG at build time:
//   svg_to_png <in.svg> <out.png> <pixels>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Checks the arguments, draws the SVG on a transparent square image and saves it, returning 2 for
// bad arguments and 1 when reading or writing fails.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: svg_to_png <in.svg> <out.png> <pixels>\n");
        return 2;
    }
    const int pixels = QByteArray(argv[3]).toInt();
    // toInt() gives 0 for text that is not a number, so "64px" is refused here too.
    if (pixels <= 0 || pixels > 4096) {
        std::fprintf(stderr, "svg_to_png: bad size %s\n", argv[3]);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svg_to_png: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before drawing.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted and saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    if (!image.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "svg_to_png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
