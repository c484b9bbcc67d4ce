// Cost of a change of colour style or mode: the scheme, both themes and the
// style sheet that the application re-applies.

#include "core/design/app_theme_bundle.h"
#include "core/design/color/tonal_spot_scheme.h"
#include "core/design/theme_style_sheet.h"

#include <benchmark/benchmark.h>

static void BM_TonalSpotScheme(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(color::tonalSpotScheme(0xFF7B61FF, true));
}
BENCHMARK(BM_TonalSpotScheme);

static void BM_ThemeBundleAndStyleSheet(benchmark::State& state) {
    for (auto _ : state) {
        const AppThemeBundle bundle = AppThemeBundle::forSettings("purpura_oliva", "dark");
        benchmark::DoNotOptimize(themeStyleSheet(bundle.darkTheme));
    }
}
BENCHMARK(BM_ThemeBundleAndStyleSheet);
