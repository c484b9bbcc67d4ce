// The generated scheme against reference values written by the published
// implementation (tools/material_golden). Colours must match to the bit.

#include "core/design/color/tonal_spot_scheme.h"
#include "test_source_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {

nlohmann::json golden() {
    const auto path =
        std::filesystem::path(TOLVANO_TEST_SOURCE_DIR) / "core" / "design" / "data" / "material_golden.json";
    std::ifstream in(path);
    // An ASSERT cannot be used here because it returns without a value. If the file did not open,
    // parse throws on the empty input and the test fails anyway.
    EXPECT_TRUE(in.good()) << path;
    return nlohmann::json::parse(in);
}

// Pads to eight digits with the alpha first, so 0xFF7B61FF becomes "#FF7B61FF", the form compared
// with the reference.
QString hex(QRgb argb) { return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper(); }

TEST(TonalSpotScheme, MatchesReferenceForEverySeedRoleAndMode) {
    const nlohmann::json reference = golden();
    ASSERT_EQ(reference["schemes"].size(), 7u);
    int compared = 0;
    for (const auto& [id, entry] : reference["schemes"].items()) {
        // mid(1) drops the leading '#' so that the rest can be read as base 16.
        const QRgb seed = QString::fromStdString(entry["seed"].get<std::string>()).mid(1).toUInt(nullptr, 16);
        for (const char* mode : {"light", "dark"}) {
            const ColorScheme scheme = color::tonalSpotScheme(seed, std::string(mode) == "dark");
            const auto& expected = entry[mode];
            // Equal counts here, plus each name being found below, mean that the reference has no
            // role the scheme lacks.
            ASSERT_EQ(expected.size(), size_t(ColorScheme::kRoleCount)) << id << " " << mode;
            for (const auto& role : ColorScheme::roles()) {
                ASSERT_TRUE(expected.contains(role.name)) << role.name;
                EXPECT_EQ(hex((scheme.*role.color).rgba()).toStdString(), expected[role.name].get<std::string>())
                    << id << " " << mode << " " << role.name;
                ++compared;
            }
        }
    }
    // Guards against loops that ran fewer rounds than intended and so compared too little.
    EXPECT_EQ(compared, 7 * 2 * ColorScheme::kRoleCount);
}

}  // namespace
