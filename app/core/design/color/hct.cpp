/*
 * Combines hue and chroma from CAM16 with L* as tone, leaving CAM16's own lightness unused.
 */
#include "core/design/color/hct.h"

#include "core/design/color/cam16.h"

namespace color {

Hct Hct::fromArgb(QRgb argb) {
    const Cam16 cam = Cam16::fromArgb(argb);
    return Hct{cam.hue, cam.chroma, lstarFromArgb(argb)};
}

}  // namespace color
