/*
 * Measures contrast through the L* tones of two colours and picks the text colour for a fill from
 * it.
 */
#include "presentation/utils/readable_ink.h"

#include "core/design/color/color_math.h"
#include "core/design/color/contrast.h"

namespace look {

double contrast(const QColor& a, const QColor& b) {
    // The alpha is dropped by rgb(), so a translucent colour is measured as if opaque.
    return color::contrast::ratioOfTones(color::lstarFromArgb(a.rgb()), color::lstarFromArgb(b.rgb()));
}

QColor readableOn(const QColor& fill) {
    const QColor white(Qt::white);
    // On black, white reaches 21 and is kept; on white it has only 1, so the dark ink is used.
    return contrast(white, fill) >= 4.5 ? white : QColor(0x0B, 0x1F, 0x10);
}

}  // namespace look
