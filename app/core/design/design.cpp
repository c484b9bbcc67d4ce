/*
 * Scales design units by one process-wide window size. Lengths are computed from that size on each
 * call, so values taken before a change stay as they were until asked for again.
 */
#include "core/design/design.h"

#include <algorithm>
#include <cmath>

Design& Design::instance() {
    static Design design;
    return design;
}

void Design::setWindowSize(QSize size) {
    if (size.isEmpty()) size = QSize(kDesignWidth, kDesignHeight);
    Design& design = instance();
    // A repeated size triggers no new layout.
    if (design._size == size) return;
    design._size = size;
    emit design.changed();
}

QSize Design::windowSize() { return instance()._size; }

double Design::w(double units) { return units * instance()._size.width() / kDesignWidth; }
double Design::h(double units) { return units * instance()._size.height() / kDesignHeight; }
// At 720 × 900, r(10) is 5.
double Design::r(double units) { return std::min(w(units), h(units)); }
int Design::iw(double units) { return int(std::lround(w(units))); }
int Design::ih(double units) { return int(std::lround(h(units))); }
int Design::ir(double units) { return int(std::lround(r(units))); }

#include "moc_design.cpp"
