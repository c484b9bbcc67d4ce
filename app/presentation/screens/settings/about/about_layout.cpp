/*
 * Turns a width into columns, stretches and margin: 700 gives two equal columns and margin 20.
 */
#include "presentation/screens/settings/about/about_layout.h"

AboutLayout aboutLayout(int width) {
    AboutLayout layout;
    layout.twoColumns = width >= 600;
    layout.margin = width >= 600 ? 20 : 16;
    if (width >= 1024) {
        layout.leftStretch = 5;
        layout.rightStretch = 6;
    }
    return layout;
}
