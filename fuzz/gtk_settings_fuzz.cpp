// The GTK settings file of the user, read for the light-or-dark choice.

#include "fuzz_support.h"
#include "system_theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)gtkPrefersLight(fuzz::bytes(data, size));
    return 0;
}
