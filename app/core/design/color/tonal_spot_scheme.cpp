/*
 * Turns a seed colour and a mode into a full set of role colours. Only the seed's hue is used: it
 * is joined with fixed chromas to form the palettes, and each role's tone is then worked out from
 * its rule in the role table. A tone can depend on that of a background, so resolution recurses
 * and remembers each result. The resolver and its memory last for one call.
 */
#include "core/design/color/tonal_spot_scheme.h"

#include "core/design/color/color_math.h"
#include "core/design/color/contrast.h"
#include "core/design/color/hct.h"
#include "core/design/color/scheme_roles.h"
#include "core/design/color/tonal_palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace color {

// This compares the counts only. The two lists are paired by index, so their order must agree as
// well.
static_assert(ColorScheme::kRoleCount == kSchemeRoleCount, "scheme roles and their specs must match");

namespace {

// Rounding puts the switch at 59.5: a background of 59.4 gets light text, one of 59.5 dark text.
bool prefersLightForeground(double tone) { return std::round(tone) < 60.0; }

// The tone of text on that background that reaches the ratio, or comes
// closest to it.
double foregroundTone(double bgTone, double ratio) {
    const double lighterTone = contrast::lighterUnsafe(bgTone, ratio);
    const double darkerTone = contrast::darkerUnsafe(bgTone, ratio);
    // The ratios are measured from the tones that came back, since either side may fall short of
    // what was asked.
    const double lighterRatio = contrast::ratioOfTones(lighterTone, bgTone);
    const double darkerRatio = contrast::ratioOfTones(darkerTone, bgTone);
    if (prefersLightForeground(bgTone)) {
        // When both sides miss the ratio by nearly the same amount, a dark background still gets
        // the lighter tone, even if the darker one measures slightly better.
        const bool negligible =
            std::abs(lighterRatio - darkerRatio) < 0.1 && lighterRatio < ratio && darkerRatio < ratio;
        return lighterRatio >= ratio || lighterRatio >= darkerRatio || negligible ? lighterTone : darkerTone;
    }
    return darkerRatio >= ratio || darkerRatio >= lighterRatio ? darkerTone : lighterTone;
}

class Resolver {
public:
    Resolver(QRgb seed, bool dark) : _dark(dark) {
        const Hct source = Hct::fromArgb(seed);
        // The order must follow PaletteId, whose value is the index used in argb(). The error
        // palette alone ignores the seed.
        _palettes = {TonalPalette{source.hue, 36.0},
                     TonalPalette{source.hue, 16.0},
                     TonalPalette{sanitizeDegrees(source.hue + 60.0), 24.0},
                     TonalPalette{source.hue, 6.0},
                     TonalPalette{source.hue, 8.0},
                     TonalPalette{25.0, 84.0}};
        // Tones run from 0 to 100, so a negative value can mark a role as not yet resolved.
        _tones.assign(kSchemeRoleCount, -1.0);
    }

    QRgb argb(RoleId id) { return _palettes[int(spec(id).palette)].tone(tone(id)); }

private:
    static const RoleSpec& spec(RoleId id) { return tonalSpotRoles()[int(id)]; }

    double initialTone(RoleId id) const { return _dark ? spec(id).darkTone : spec(id).lightTone; }

    std::optional<RoleId> backgroundOf(RoleId id) const {
        const Background& bg = spec(id).background;
        if (bg.kind == Background::none) return std::nullopt;
        // In light mode this is the dim surface at tone 87, in dark mode the bright one at 24.
        if (bg.kind == Background::highestSurface) return _dark ? RoleId::surfaceBright : RoleId::surfaceDim;
        return bg.id;
    }

    double tone(RoleId id) {
        // The reference is held across recursive calls, which works because the vector is never
        // resized after construction. Recursion ends at roles without a background, as in
        // onPrimary, primary, surfaceDim; a cycle in the table would never end.
        double& cached = _tones[int(id)];
        if (cached < 0) cached = spec(id).pair ? pairTone(id, *spec(id).pair) : singleTone(id);
        return cached;
    }

    double singleTone(RoleId id) {
        const RoleSpec& s = spec(id);
        double answer = initialTone(id);
        const std::optional<RoleId> bg = backgroundOf(id);
        if (!bg) return answer;
        const double bgTone = tone(*bg);
        const double ratio = s.contrastRatio;
        // The stated tone is kept whenever it already contrasts enough, and is replaced only when
        // it does not.
        if (contrast::ratioOfTones(bgTone, answer) < ratio) answer = foregroundTone(bgTone, ratio);
        // Tones 50..59 sit too near mid-grey to carry either dark or light text.
        if (s.isBackground && 50.0 <= answer && answer < 60.0)
            answer = contrast::ratioOfTones(49.0, bgTone) >= ratio ? 49.0 : 60.0;
        if (!s.secondBackground) return answer;

        // Text that may sit on either of two backgrounds must read on both.
        const double bgTone1 = bgTone, bgTone2 = tone(*s.secondBackground);
        const double upper = std::max(bgTone1, bgTone2), lower = std::min(bgTone1, bgTone2);
        if (contrast::ratioOfTones(upper, answer) >= ratio && contrast::ratioOfTones(lower, answer) >= ratio)
            return answer;
        // Light text is hardest to read on the lighter background and dark text on the darker, so
        // each option is measured against its worst case. The tests below take -1 as no tone
        // reaching the ratio.
        const double lightOption = contrast::lighter(upper, ratio);
        const double darkOption = contrast::darker(lower, ratio);
        if (prefersLightForeground(bgTone1) || prefersLightForeground(bgTone2))
            return lightOption < 0 ? 100.0 : lightOption;
        // If just one option exists it is taken; if both do, dark wins, and if neither does, the
        // text becomes black.
        if ((lightOption != -1.0) != (darkOption != -1.0)) return lightOption != -1.0 ? lightOption : darkOption;
        return darkOption < 0 ? 0.0 : darkOption;
    }

    // Works out both tones of the pair and returns the one asked for; the partner's own call
    // repeats the same steps.
    double pairTone(RoleId id, const ToneDeltaPair& pair) {
        const double bgTone = tone(*backgroundOf(id));
        // Light mode has light backgrounds, so there the lighter role is also the nearer one; in
        // dark mode it is the farther.
        const bool aIsNearer = pair.polarity == ToneDeltaPair::nearer || !_dark;
        const RoleId nearer = aIsNearer ? pair.roleA : pair.roleB;
        const RoleId farther = aIsNearer ? pair.roleB : pair.roleA;
        // The sign points away from the background, upwards in dark mode and downwards in light,
        // so one set of comparisons serves both.
        const double expansion = _dark ? 1.0 : -1.0;
        const double delta = pair.delta;

        auto reaching = [&](RoleId role) {
            const double initial = initialTone(role);
            const double ratio = spec(role).contrastRatio;
            return contrast::ratioOfTones(bgTone, initial) >= ratio ? initial : foregroundTone(bgTone, ratio);
        };
        double nTone = reaching(nearer);
        double fTone = reaching(farther);

        // The farther tone moves first, and the nearer gives way only when the range runs out. In
        // dark mode with a delta of 10, tones 95 and 92 first become 95 and 100, then 90 and 100.
        if ((fTone - nTone) * expansion < delta) {
            fTone = std::clamp(nTone + delta * expansion, 0.0, 100.0);
            if ((fTone - nTone) * expansion < delta) nTone = std::clamp(fTone - delta * expansion, 0.0, 100.0);
        }
        // Keep both out of the 50..59 band that carries no text well.
        auto leaveBand = [&] {
            // In dark mode 55 and 65 with a delta of 10 become 60 and 70.
            nTone = expansion > 0 ? 60.0 : 49.0;
            fTone =
                expansion > 0 ? std::max(fTone, nTone + delta * expansion) : std::min(fTone, nTone + delta * expansion);
        };
        if (50.0 <= nTone && nTone < 60.0)
            leaveBand();
        else if (50.0 <= fTone && fTone < 60.0) {
            // Here only the farther tone is in the band. Moving it alone takes it further from its
            // partner, so the distance still holds.
            if (pair.stayTogether)
                leaveBand();
            else
                fTone = expansion > 0 ? 60.0 : 49.0;
        }
        return id == nearer ? nTone : fTone;
    }

    bool _dark;
    std::vector<TonalPalette> _palettes;
    std::vector<double> _tones;
};

}  // namespace

ColorScheme tonalSpotScheme(QRgb seed, bool dark) {
    Resolver resolver(seed, dark);
    ColorScheme scheme;
    const auto& roles = ColorScheme::roles();
    // The accents come before the surfaces they are measured against; tone() resolves those on
    // demand, so enum order works.
    for (int i = 0; i < kSchemeRoleCount; ++i) scheme.*roles[i].color = QColor::fromRgba(resolver.argb(RoleId(i)));
    return scheme;
}

}  // namespace color
