#pragma once
// Chance, injected. `secure` draws come from the operating system's generator
// and are the only ones fit for passwords, salts and codes.

#include <QByteArray>
#include <QString>
#include <cstdint>

class Random {
public:
    virtual ~Random() = default;
    // A whole number in [0, bound).
    virtual std::uint32_t next(std::uint32_t bound) = 0;
    virtual std::uint32_t secureNext(std::uint32_t bound) = 0;
    virtual QByteArray secureBytes(int count) = 0;

    // `count` decimal digits from the secure generator.
    QString secureDigits(int count);

    static Random& system();
};
