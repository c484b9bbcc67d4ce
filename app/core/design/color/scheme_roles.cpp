/*
 * Builds the fixed rule table from which the scheme's tones are resolved; it holds no colours.
 * Small factories fill one RoleSpec each: three accent families go through a shared layout that
 * addresses slots by offset, and the remaining roles are written by name. Each slot's index is the
 * role's enum value. The table is built on the first request and shared by later callers.
 */
#include "core/design/color/scheme_roles.h"

namespace color {

namespace {

using P = PaletteId;
using R = RoleId;
using TP = ToneDeltaPair;

constexpr Background kHighest{Background::highestSurface};
constexpr Background on(R id) { return Background{Background::role, id}; }

// With no background set, the resolver returns the given tone unchanged, so shadow and scrim stay
// at 0 in both modes.
RoleSpec tone(P palette, double light, double dark) { return RoleSpec{palette, light, dark}; }

RoleSpec backdrop(P palette, double light, double dark) {
    RoleSpec spec{palette, light, dark};
    spec.isBackground = true;
    return spec;
}

// Only the text on the fixed colours passes `second`; its ratio must then hold on both
// backgrounds.
RoleSpec text(P palette, double light, double dark, Background bg, double ratio,
              std::optional<R> second = std::nullopt) {
    RoleSpec spec{palette, light, dark};
    spec.background = bg;
    spec.contrastRatio = ratio;
    spec.secondBackground = second;
    return spec;
}

// A role with a pair must also have a background, because the pair resolver dereferences it
// without a check. That is why it is set here for every accent.
RoleSpec accent(P palette, double light, double dark, double ratio, TP pair) {
    RoleSpec spec = backdrop(palette, light, dark);
    spec.background = kHighest;
    spec.contrastRatio = ratio;
    spec.pair = pair;
    return spec;
}

// A main colour and its container: the container stays nearer the surface.
TP containerPair(R container, R main) { return TP{TP::nearer, container, main, 10.0, false}; }
// The fixed colours keep the lighter one first, in both modes.
TP fixedPair(R fixed, R dim) { return TP{TP::lighter, fixed, dim, 10.0, true}; }

// The accent families share one layout; only palettes and names differ.
void addAccent(std::array<RoleSpec, kSchemeRoleCount>& roles, P palette, R first) {
    // The offsets rely on each family taking eight consecutive enum values in the same order.
    // R::secondary is 8, so offset 5 lands on 13, secondaryFixedDim; reordering RoleId would
    // silently assign rules to the wrong roles.
    auto at = [&](int offset) -> RoleSpec& { return roles[int(first) + offset]; };
    const R main = first, container = R(int(first) + 2), fixed = R(int(first) + 4), dim = R(int(first) + 5);
    // Both partners carry the same pair, so each can be resolved alone and still arrive at
    // matching tones. The ratio of 1 on the container is met by any tone, which leaves the main
    // colour to do the contrasting.
    at(0) = accent(palette, 40, 80, 4.5, containerPair(container, main));
    at(1) = text(palette, 100, 20, on(main), 7);
    at(2) = accent(palette, 90, 30, 1, containerPair(container, main));
    at(3) = text(palette, 30, 90, on(container), 4.5);
    at(4) = accent(palette, 90, 90, 1, fixedPair(fixed, dim));
    at(5) = accent(palette, 80, 80, 1, fixedPair(fixed, dim));
    // These sit on the dim tone 80 or the fixed tone 90, equal in both modes, so the text tone is
    // the same in light and dark.
    at(6) = text(palette, 10, 10, on(dim), 7, fixed);
    at(7) = text(palette, 30, 30, on(dim), 4.5, fixed);
}

std::array<RoleSpec, kSchemeRoleCount> build() {
    std::array<RoleSpec, kSchemeRoleCount> roles{};
    addAccent(roles, P::primary, R::primary);
    addAccent(roles, P::secondary, R::secondary);
    addAccent(roles, P::tertiary, R::tertiary);

    // The error family has no fixed colours and so cannot use the eight-slot layout.
    auto set = [&](R id, RoleSpec spec) { roles[int(id)] = spec; };
    set(R::error, accent(P::error, 40, 80, 4.5, containerPair(R::errorContainer, R::error)));
    set(R::onError, text(P::error, 100, 20, on(R::error), 7));
    set(R::errorContainer, accent(P::error, 90, 30, 1, containerPair(R::errorContainer, R::error)));
    set(R::onErrorContainer, text(P::error, 30, 90, on(R::errorContainer), 4.5));

    set(R::surface, backdrop(P::neutral, 98, 6));
    set(R::onSurface, text(P::neutral, 10, 90, kHighest, 7));
    set(R::surfaceDim, backdrop(P::neutral, 87, 6));
    set(R::surfaceBright, backdrop(P::neutral, 98, 24));
    set(R::surfaceContainerLowest, backdrop(P::neutral, 100, 4));
    set(R::surfaceContainerLow, backdrop(P::neutral, 96, 10));
    set(R::surfaceContainer, backdrop(P::neutral, 94, 12));
    set(R::surfaceContainerHigh, backdrop(P::neutral, 92, 17));
    set(R::surfaceContainerHighest, backdrop(P::neutral, 90, 22));
    set(R::onSurfaceVariant, text(P::neutralVariant, 30, 80, kHighest, 4.5));
    set(R::outline, text(P::neutralVariant, 50, 60, kHighest, 3));
    set(R::outlineVariant, text(P::neutralVariant, 80, 30, kHighest, 1));
    set(R::shadow, tone(P::neutral, 0, 0));
    set(R::scrim, tone(P::neutral, 0, 0));
    set(R::inverseSurface, tone(P::neutral, 20, 90));
    set(R::onInverseSurface, text(P::neutral, 95, 20, on(R::inverseSurface), 7));
    set(R::inversePrimary, text(P::primary, 80, 40, on(R::inverseSurface), 4.5));
    set(R::surfaceTint, backdrop(P::primary, 40, 80));
    return roles;
}

}  // namespace

const std::array<RoleSpec, kSchemeRoleCount>& tonalSpotRoles() {
    static const std::array<RoleSpec, kSchemeRoleCount> roles = build();
    return roles;
}

}  // namespace color
