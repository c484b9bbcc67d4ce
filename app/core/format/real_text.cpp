/*
 * Writes a double as its shortest round-trip digits and places the decimal point by hand. NaN,
 * infinities and zeros are answered first; the rest is split into digits and exponent and laid out
 * in plain or exponent form.
 */
#include "core/format/real_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

QString realText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == 0) return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");

    // Shortest round-trip digits, in scientific form: "d.ddde±x".
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    std::string sci(buffer, end);
    const auto ePos = sci.find('e');
    std::string digits = sci.substr(0, ePos);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(sci.c_str() + ePos + 1);
    const int k = int(digits.size());
    // 1500 comes as "1.5e+03": digits "15", k = 2 and n = 4, so the first branch below adds two
    // zeros and ".0".
    const int n = exponent + 1;  // position of the decimal point

    std::string out = value < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        out += digits + std::string(n - k, '0') + ".0";
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, n) + "." + digits.substr(n);
    } else if (-6 < n && n <= 0) {
        // 0.00015 has digits "15" and n = -3, so three zeros go in front; 1.5e-7 has n = -6 and
        // falls to the exponent form.
        out += "0." + std::string(-n, '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += n - 1 >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.c_str(), int(out.size()));
}
