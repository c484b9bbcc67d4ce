#pragma once
// Screen scaling: lengths given in design units, scaled to the window against
// the design size 1440 × 900. Widths and font sizes follow the width factor,
// heights the height factor, corner radii the smaller of the two. The
// application's root sets the window size; `changed` tells sized widgets to
// lay themselves out again.
//
//   panel->setFixedSize(Design::iw(900), Design::ih(540));

#include <QObject>
#include <QSize>

class Design final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 1440;
    static constexpr int kDesignHeight = 900;

    static Design& instance();

    // An empty size keeps the design size (factors 1).
    static void setWindowSize(QSize size);
    static QSize windowSize();

    static double w(double units);
    static double h(double units);
    static double r(double units);
    // Rounded to whole pixels.
    static int iw(double units);
    static int ih(double units);
    static int ir(double units);

signals:
    void changed();

private:
    Design() = default;
    QSize _size{kDesignWidth, kDesignHeight};
};
