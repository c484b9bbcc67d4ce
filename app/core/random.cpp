/*
 * Draws from Qt's generators: plain draws use the shared global one, while secure draws go to the
 * operating system's generator each time.
 */
#include "core/random.h"

#include <QRandomGenerator>

QString Random::secureDigits(int count) {
    QString digits;
    digits.reserve(count);
    // Each digit is a separate draw, so leading zeros stay: 0, 4, 7 give "047".
    for (int i = 0; i < count; ++i) digits.append(QChar(u'0' + static_cast<char16_t>(secureNext(10))));
    return digits;
}

namespace {
class SystemRandom final : public Random {
public:
    std::uint32_t next(std::uint32_t bound) override { return QRandomGenerator::global()->bounded(bound); }
    std::uint32_t secureNext(std::uint32_t bound) override { return QRandomGenerator::system()->bounded(bound); }
    QByteArray secureBytes(int count) override {
        QByteArray bytes(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
        return bytes;
    }
};
}  // namespace

Random& Random::system() {
    static SystemRandom random;
    return random;
}
