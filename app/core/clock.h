#pragma once
// The time of day, injected so that tests can run hours in milliseconds.

#include <QDateTime>

class Clock {
public:
    virtual ~Clock() = default;
    // The current local date and time.
    virtual QDateTime now() const = 0;

    // The real clock of the machine.
    static Clock& system();
};

// A clock that moves only when told to; for tests and tools.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start = QDateTime(QDate(2024, 1, 5), QTime(13, 45))) : _now(std::move(start)) {}
    QDateTime now() const override { return _now; }
    void set(const QDateTime& moment) { _now = moment; }
    void advance(qint64 ms) { _now = _now.addMSecs(ms); }

private:
    QDateTime _now;
};
