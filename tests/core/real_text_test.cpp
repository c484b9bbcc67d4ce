/*
 * Pins the text form of doubles with a table: the shortest digits that read back as the same
 * value, at least one decimal in plain notation, and words for the values that are not finite.
 */
#include "core/format/real_text.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST(RealText, ShortestFormWithOneDigitAfterThePoint) {
    // Plain notation reaches up to 1e20 and down to 0.000001; 1e21 and 1e-7 take an exponent, and
    // there no .0 is added.
    const std::vector<std::pair<double, const char*>> cases = {
        {1500.0, "1500.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "100000000000000000000.0"},
        {1e21, "1e+21"},
        {1.5e22, "1.5e+22"},
        {0.000001, "0.000001"},
        {1e-7, "1e-7"},
        {1.25e-7, "1.25e-7"},
        {123456.789, "123456.789"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {INFINITY, "Infinity"},
        {-INFINITY, "-Infinity"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(realText(value).toStdString(), text) << value;
}
