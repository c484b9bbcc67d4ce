#pragma once
// How each role of the tonal-spot scheme picks its tone: the palette it comes
// from, its tone in light and dark, the role it must stand out against and
// by what contrast ratio, and the partner it keeps a tone distance from.
// Tones and ratios are those of standard contrast.

#include <array>
#include <optional>

namespace color {

// Same order as ColorScheme::roles().
enum class RoleId {
    primary,
    onPrimary,
    primaryContainer,
    onPrimaryContainer,
    primaryFixed,
    primaryFixedDim,
    onPrimaryFixed,
    onPrimaryFixedVariant,
    secondary,
    onSecondary,
    secondaryContainer,
    onSecondaryContainer,
    secondaryFixed,
    secondaryFixedDim,
    onSecondaryFixed,
    onSecondaryFixedVariant,
    tertiary,
    onTertiary,
    tertiaryContainer,
    onTertiaryContainer,
    tertiaryFixed,
    tertiaryFixedDim,
    onTertiaryFixed,
    onTertiaryFixedVariant,
    error,
    onError,
    errorContainer,
    onErrorContainer,
    surface,
    onSurface,
    surfaceDim,
    surfaceBright,
    surfaceContainerLowest,
    surfaceContainerLow,
    surfaceContainer,
    surfaceContainerHigh,
    surfaceContainerHighest,
    onSurfaceVariant,
    outline,
    outlineVariant,
    shadow,
    scrim,
    inverseSurface,
    onInverseSurface,
    inversePrimary,
    surfaceTint,
    count
};
constexpr int kSchemeRoleCount = int(RoleId::count);

enum class PaletteId { primary, secondary, tertiary, neutral, neutralVariant, error };

// The role a colour is read against: a fixed role, or the scheme's most
// contrasting surface (dim in light mode, bright in dark mode).
struct Background {
    enum Kind { none, role, highestSurface } kind = none;
    RoleId id = RoleId::surface;
};

// Two roles whose tones keep at least `delta` apart; `roleA` sits nearer to
// the background, or lighter, as `polarity` says.
struct ToneDeltaPair {
    enum Polarity { nearer, lighter } polarity;
    RoleId roleA;
    RoleId roleB;
    double delta;
    bool stayTogether;
};

struct RoleSpec {
    PaletteId palette;
    double lightTone;
    double darkTone;
    bool isBackground = false;
    Background background{};
    std::optional<RoleId> secondBackground{};
    double contrastRatio = 1.0;
    std::optional<ToneDeltaPair> pair{};
};

const std::array<RoleSpec, kSchemeRoleCount>& tonalSpotRoles();

}  // namespace color
