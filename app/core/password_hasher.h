#pragma once
// bcrypt password hashes as the users table stores them: version 2a, cost 10,
// a fresh 16-byte salt from the secure generator.

#include <QString>
#include <stdexcept>

class Random;

class PasswordHashError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace PasswordHasher {

// Throws PasswordHashError when the system cannot hash.
QString hash(const QString& password, Random& random);
QString hash(const QString& password);

// Whether `password` gives `storedHash`. A stored value that is not a bcrypt
// hash is refused with PasswordHashError rather than compared, so that no
// other crypt scheme (or a password kept in clear) can ever match.
bool verify(const QString& password, const QString& storedHash);

bool isBcryptHash(const QString& text);

// How many bcrypt computations (a hash or a verification each) this process
// ran; what a login costs is told by it, not by a clock.
quint64 bcryptRuns();

}  // namespace PasswordHasher
