/*
 * Lists the colour members of ColorScheme with their names so that code can walk over them.
 * Entries hold member pointers, not colours, so one table serves every scheme. The order must
 * match RoleId, because tonalSpotScheme() writes the colour of RoleId(i) through entry i.
 */
#include "core/design/color_scheme.h"

// Name and pointer come from the same token, so they cannot disagree.
#define ROLE(name) \
    ColorScheme::Role { #name, &ColorScheme::name }

const std::array<ColorScheme::Role, ColorScheme::kRoleCount>& ColorScheme::roles() {
    // An entry too many fails to compile, but one too few leaves a null name and a null pointer at
    // the end.
    static const std::array<Role, kRoleCount> all = {
        ROLE(primary),
        ROLE(onPrimary),
        ROLE(primaryContainer),
        ROLE(onPrimaryContainer),
        ROLE(primaryFixed),
        ROLE(primaryFixedDim),
        ROLE(onPrimaryFixed),
        ROLE(onPrimaryFixedVariant),
        ROLE(secondary),
        ROLE(onSecondary),
        ROLE(secondaryContainer),
        ROLE(onSecondaryContainer),
        ROLE(secondaryFixed),
        ROLE(secondaryFixedDim),
        ROLE(onSecondaryFixed),
        ROLE(onSecondaryFixedVariant),
        ROLE(tertiary),
        ROLE(onTertiary),
        ROLE(tertiaryContainer),
        ROLE(onTertiaryContainer),
        ROLE(tertiaryFixed),
        ROLE(tertiaryFixedDim),
        ROLE(onTertiaryFixed),
        ROLE(onTertiaryFixedVariant),
        ROLE(error),
        ROLE(onError),
        ROLE(errorContainer),
        ROLE(onErrorContainer),
        ROLE(surface),
        ROLE(onSurface),
        ROLE(surfaceDim),
        ROLE(surfaceBright),
        ROLE(surfaceContainerLowest),
        ROLE(surfaceContainerLow),
        ROLE(surfaceContainer),
        ROLE(surfaceContainerHigh),
        ROLE(surfaceContainerHighest),
        ROLE(onSurfaceVariant),
        ROLE(outline),
        ROLE(outlineVariant),
        ROLE(shadow),
        ROLE(scrim),
        ROLE(inverseSurface),
        ROLE(onInverseSurface),
        ROLE(inversePrimary),
        ROLE(surfaceTint),
    };
    return all;
}

#undef ROLE
