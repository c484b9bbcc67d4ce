#pragma once
// A failure of the store itself (a full disk, a lock, a refused key), apart
// from the errors of our own rules. The layers above tell the case by its
// fault and show the store's own words (message()) without knowing which
// database sits below.

#include <QString>
#include <stdexcept>
#include <string>
#include <utility>

class StorageError : public std::runtime_error {
public:
    enum class Fault {
        diskFull,
        diskFailure,
        readOnly,
        busy,
        damaged,
        keyTaken,          // a row with the same primary key exists
        referenceRefused,  // a foreign key refused the write or the delete
        other,
    };

    // `what` is the technical text (with code and statement) for logs.
    StorageError(Fault fault, int code, QString message, const std::string& what)
        : std::runtime_error(what), _fault(fault), _code(code), _message(std::move(message)) {}

    Fault fault() const { return _fault; }
    // The store's own code, for the text of a fault without a name.
    int code() const { return _code; }
    // The store's own words, without its code and statement.
    const QString& message() const { return _message; }

private:
    Fault _fault;
    int _code;
    QString _message;
};
